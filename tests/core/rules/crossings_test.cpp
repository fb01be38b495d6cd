#include "core/rules/crossings.hpp"

#include <gtest/gtest.h>

namespace quillon {
namespace {

TEST(Crossings, EveryNameParsesToItsCrossingAndBack) {
  const std::pair<std::string_view, Crossing> table[] = {
      {"walls", Crossing::WALLS},
      {"rivers", Crossing::RIVERS},
      {"rocks", Crossing::ROCKS},
  };
  for (const auto& [name, crossing] : table) {
    EXPECT_EQ(Crossings::parse(name), crossing) << name;
    EXPECT_EQ(Crossings::name(crossing), name);
  }
}

TEST(Crossings, WordsThatAreOnlyShownParseToNothing) {
  // The terrain names are singular; the crossings are not, and neither is read as the other.
  for (std::string_view name : {"", "river", "wall", "Rivers", "lava", "mountains"}) {
    EXPECT_EQ(Crossings::parse(name), std::nullopt) << "'" << name << "'";
  }
}

}  // namespace
}  // namespace quillon
