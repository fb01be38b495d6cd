/*
 * Checks the text rows CharacterTraits builds from a roster entry, first with hand-written entries
 * and then with the shipped roster. Affinity and traversal share one row, and the passive rule
 * gets a second. Each row brings its own leading newline and colour tag, so a character with
 * nothing to tell gives an empty string.
 */
#include "ui/cards/character_traits.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/rules/roster.hpp"
#include "engine/rich_text.hpp"

namespace quillon {
namespace {

using nlohmann::json;

TEST(CharacterTraits, RowsFromTheRosterEntry) {
  struct Case {
    json entry;
    std::string text;
  };
  const std::string grey = "\n[color=#9aa4b2]";
  // In the first case grass is dropped, leaving rocks, and the traversal joins the same row after
  // a dash; on its own it starts with a capital. Grass, road, lava and walls name no row as
  // affinities. A passive_text is used before the text for the signature.
  const Case cases[] = {
      {{{"affinity", {"rocks", "grass"}}, {"traversal", {"walls"}}}, grey + "Fast over rocks — passes walls[/color]"},
      {{{"traversal", {"rivers"}}}, grey + "Passes rivers[/color]"},
      {{{"affinity", {"grass", "road"}}}, ""},
      {{{"affinity", {"river", "lava", "rocks"}}}, grey + "Fast over river, rocks[/color]"},
      {{{"signature", "rooted"}, {"passive_text", "Draws an extra card on rocks"}},
       grey + "Draws an extra card on rocks[/color]"},
      {{{"signature", "rooted"}}, grey + "Cannot be pulled by magnets[/color]"},
      {{{"affinity", {"walls"}}, {"passive_text", ""}, {"signature", "sever"}}, ""},
      {{{"affinity", {"rocks"}}, {"passive_text", "Heals at sanctuaries"}},
       grey + "Fast over rocks[/color]" + grey + "Heals at sanctuaries[/color]"},
      {{{"affinity", "rocks"}, {"traversal", 3}}, ""},  // wrong types read as absent
      {json::array(), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CharacterTraits::lines(CharacterSpec::from_entry(c.entry)), c.text) << c.entry.dump();
}

TEST(CharacterTraits, EveryShippedCharacterGivesReadableRows) {
  Roster roster;
  ASSERT_TRUE(roster.load());
  for (const std::string& id : roster.available_character_ids()) {
    const std::string text = CharacterTraits::lines(*roster.character(id));
    const std::string plain = RichText::plain(text);
    // Plain text has its tags removed, so a bracket left over means a tag that RichText did not
    // recognise.
    EXPECT_EQ(plain.find('['), std::string::npos) << id << ": " << text;
  }
}

}  // namespace
}  // namespace quillon
