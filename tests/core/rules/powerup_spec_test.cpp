/*
 * Checks how a powerup entry from JSON is turned into the texts a card shows, and what stands in
 * for each text that is absent.
 */
#include "core/rules/powerup_spec.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace quillon {
namespace {

TEST(PowerupSpec, TextsFallBackAsTheCardsShowThem) {
  struct Case {
    nlohmann::json entry;
    std::string display_name;
    std::string large_text;
  };
  const Case cases[] = {
      {{{"name", "Chin Up"}, {"text", "Short"}, {"detail", "Long"}}, "Chin Up", "Long"},
      {{{"text", "Short"}}, "Keep Your Chin Up", "Short"},
      {{{"name", 3}, {"text", {"a"}}}, "Keep Your Chin Up", ""},
      {nlohmann::json::array(), "Keep Your Chin Up", ""},
  };
  // A field of the wrong type counts as absent: the name 3 gives way to one made from the id, and
  // a list as text gives an empty string. An entry that is not an object does the same.
  for (const Case& c : cases) {
    const PowerupSpec spec = PowerupSpec::from_entry("keep_your_chin_up", c.entry);
    EXPECT_EQ(spec.id, "keep_your_chin_up");
    EXPECT_EQ(spec.display_name(), c.display_name) << c.entry.dump();
    EXPECT_EQ(spec.detail_or_text(), c.large_text) << c.entry.dump();
  }
}

}  // namespace
}  // namespace quillon
