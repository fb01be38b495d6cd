/*
 * Checks that landmark names and values convert both ways, that a tile without a landmark yields
 * an empty name, and that other text is turned down.
 */
#include "core/rules/landmarks.hpp"

#include <gtest/gtest.h>

namespace quillon {
namespace {

TEST(Landmarks, EveryNameParsesToItsLandmarkAndBack) {
  const std::pair<std::string_view, Landmark> table[] = {
      {"sanctuary", Landmark::SANCTUARY},
      {"fortress", Landmark::FORTRESS},
      {"crossroads", Landmark::CROSSROADS},
  };
  for (const auto& [name, landmark] : table) {
    EXPECT_EQ(Landmarks::parse(name), landmark) << name;
    EXPECT_EQ(Landmarks::name(landmark), name);
    EXPECT_EQ(Landmarks::name_or_empty(landmark), name);
  }
  EXPECT_EQ(Landmarks::name_or_empty(std::nullopt), "");
}

TEST(Landmarks, NamesTheRulesDoNotKnowParseToNothing) {
  // Matching is exact: a capital letter or a trailing space is enough to give no landmark.
  for (std::string_view name : {"", "Fortress", "sanctuary ", "castle"}) {
    EXPECT_EQ(Landmarks::parse(name), std::nullopt) << "'" << name << "'";
  }
}

}  // namespace
}  // namespace quillon
