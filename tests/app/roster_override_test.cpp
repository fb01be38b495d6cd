/*
 * Checks edits of the form CHARACTER.FIELD=VALUE, with += and -= as well, in the two steps they go
 * through. Parsing looks at the text alone and knows the field names; applying then works on a
 * roster document and checks ids, ranges and card names against it. Both steps report failure
 * through the same error string. The tests cover what an edit changes, what is refused at which
 * step, and that a refused edit leaves the document as it was.
 */
#include "app/roster_override.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace quillon {
namespace {

// The gaps matter: malone has no stats, deck or lists, so edits to it start from defaults, and
// fabe holds pickpocket twice, so removing one copy can be told from removing both. The powerups
// object is the catalogue that deck edits are checked against.
nlohmann::json small_roster() {
  return nlohmann::json::parse(R"({
    "characters": [
      {"id": "fabe", "stats": {"move": 5, "attack": 2}, "affinity": ["road"],
       "deck": ["pickpocket", "wild", "pickpocket"]},
      {"id": "malone"}
    ],
    "powerups": {"pickpocket": {}, "wild": {}, "peek": {}}
  })");
}

TEST(RosterOverride, EditsOneFieldOfOneEntry) {
  struct Case {
    std::vector<std::string> edits;
    std::string id;
    nlohmann::json::json_pointer where;
    nlohmann::json expected;
  };
  using Pointer = nlohmann::json::json_pointer;
  // Spaces around the name, field and value are ignored. In "malone.range=+2" the plus belongs to
  // the number, so the result is 2 and not 1 + 2 = 3. Setting a deck to nothing empties it.
  const std::vector<Case> cases{
      {{"fabe.attack=4"}, "fabe", Pointer("/stats/attack"), 4},
      {{" fabe . move = 2 "}, "fabe", Pointer("/stats/move"), 2},
      // A stat the entry leaves out starts from its default (health 4, range 1).
      {{"malone.health+=2"}, "malone", Pointer("/stats/health"), 6},
      {{"malone.range=+2"}, "malone", Pointer("/stats/range"), 2},
      {{"fabe.move-=5"}, "fabe", Pointer("/stats/move"), 0},
      {{"fabe.health=5", "fabe.health+=2"}, "fabe", Pointer("/stats/health"), 7},
      {{"fabe.deck=peek, wild"}, "fabe", Pointer("/deck"), {"peek", "wild"}},
      {{"fabe.deck="}, "fabe", Pointer("/deck"), nlohmann::json::array()},
      {{"fabe.deck+=wild,peek"}, "fabe", Pointer("/deck"), {"pickpocket", "wild", "pickpocket", "wild", "peek"}},
      // One copy goes per name, the first one.
      {{"fabe.deck-=pickpocket"}, "fabe", Pointer("/deck"), {"wild", "pickpocket"}},
      {{"fabe.affinity+=rocks"}, "fabe", Pointer("/affinity"), {"road", "rocks"}},
      {{"fabe.affinity-=road"}, "fabe", Pointer("/affinity"), nlohmann::json::array()},
      {{"malone.traversal=walls,rivers"}, "malone", Pointer("/traversal"), {"walls", "rivers"}},
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh document, but the edits within a case build on each other:
    // health=5 followed by health+=2 gives 7.
    auto document = small_roster();
    for (const auto& text : c.edits) {
      std::string error;
      const auto edit = RosterOverride::parse(text, error);
      ASSERT_TRUE(edit.has_value()) << text << ": " << error;
      ASSERT_TRUE(edit->apply(document, error)) << text << ": " << error;
    }
    const auto& characters = document["characters"];
    const auto entry = std::find_if(characters.begin(), characters.end(),
                                    [&c](const nlohmann::json& e) { return e["id"] == c.id; });
    ASSERT_NE(entry, characters.end());
    // The entry is read through a const reference, which cannot create a missing member, so the
    // path has to exist before it is indexed below.
    ASSERT_TRUE(entry->contains(c.where)) << c.edits.back();
    EXPECT_EQ((*entry)[c.where], c.expected) << c.edits.back();
  }
}

TEST(RosterOverride, RefusesWhatItCannotApplyAndLeavesTheDocumentAlone) {
  struct Case {
    std::string text;
    std::string message;
  };
  // These fail without any roster at hand. The character ends at the first dot, so
  // "fabe.stats.attack" asks for a field called 'stats.attack'.
  const std::vector<Case> parse_failures{
      {"fabe", "expected CHARACTER.FIELD=VALUE"},
      {"fabe=3", "expected CHARACTER.FIELD=VALUE"},
      {"fabe.attack", "expected CHARACTER.FIELD=VALUE"},
      {".attack=3", "no character named"},
      {"fabe.speed=3", "no field 'speed'; the fields are move, attack, range, shields, health, affinity, traversal, deck"},
      {"fabe.stats.attack=3", "no field 'stats.attack'"},
  };
  for (const auto& c : parse_failures) {
    std::string error;
    EXPECT_FALSE(RosterOverride::parse(c.text, error).has_value()) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << ": " << error;
  }

  // These parse well and fail only against the document. For a relative edit the limit applies to
  // the result: move 5 plus 4 makes 9, above 8. Adding an empty list is refused, though setting
  // one is allowed.
  const std::vector<Case> apply_failures{
      {"bob.move=3", "unknown character 'bob'; the roster has fabe, malone"},
      {"fabe.attack=8", "attack must be from 0 to 7, got 8"},
      {"fabe.attack=-1", "attack must be from 0 to 7, got -1"},
      {"fabe.range=0", "range must be from 1 to 4, got 0"},
      {"fabe.health=0", "health must be from 1 to 9, got 0"},
      {"fabe.shields=7", "shields must be from 0 to 6, got 7"},
      {"fabe.move+=4", "move must be from 0 to 8, and this makes it 9"},
      {"fabe.attack=2.5", "attack takes a whole number, got '2.5'"},
      {"fabe.attack=", "attack takes a whole number, got ''"},
      {"fabe.deck+=sever", "no powerup card 'sever' in the catalogue"},
      {"fabe.deck-=peek", "fabe's deck holds no 'peek'"},
      {"fabe.deck+=", "'deck' needs at least one item to add"},
      {"fabe.affinity=lava", "affinity takes grass, road, rocks, river, walls, got 'lava'"},
      {"fabe.affinity+=road", "fabe's affinities hold 'road' already"},
      {"malone.traversal=flying", "traversal takes walls, rivers, rocks, got 'flying'"},
      {"malone.traversal-=walls", "malone's traversal holds no 'walls'"},
  };
  for (const auto& c : apply_failures) {
    std::string error;
    const auto edit = RosterOverride::parse(c.text, error);
    ASSERT_TRUE(edit.has_value()) << c.text << ": " << error;
    auto document = small_roster();
    EXPECT_FALSE(edit->apply(document, error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << ": " << error;
    // Comparing with a newly built roster shows that nothing was written before the refusal.
    EXPECT_EQ(document, small_roster()) << c.text;
  }
}

TEST(RosterOverride, EveryCopyOfARepeatedEntryGetsTheEditOfTheLastOne) {
  auto document = small_roster();
  // The copy lands at index 2. The first fabe has no health of its own, so working from its
  // default of 4 would give 5; working from the last entry's 6 gives 7, and both copies must get
  // that.
  document["characters"].push_back({{"id", "fabe"}, {"stats", {{"health", 6}}}});
  std::string error;
  const auto edit = RosterOverride::parse("fabe.health+=1", error);
  ASSERT_TRUE(edit && edit->apply(document, error)) << error;
  EXPECT_EQ(document["characters"][0]["stats"]["health"], 7);
  EXPECT_EQ(document["characters"][2]["stats"]["health"], 7);
  EXPECT_EQ(edit->text(), "fabe.health+=1");
}

}  // namespace
}  // namespace quillon
