/*
 * Follows a roster file from disk to lookup: which entries survive, in what order, and what is
 * logged when something is wrong. Two entry points are compared: load logs each failure itself,
 * while read returns the kind of failure and leaves some of the wording to its caller. Problems in
 * the rules' names fall into two classes, those that refuse the file and those that only warn.
 */
#include "core/rules/roster.hpp"

#include <gtest/gtest.h>

#include "support/log_capture.hpp"
#include "support/temp_folder.hpp"

namespace quillon {
namespace {

TEST(Roster, KeepsFileOrderAndTheFirstPlaceOfARepeatedId) {
  testing::TempFolder folder;
  const auto path = folder.write("roster.json", R"({
    "characters": [
      {"id": "zed", "name": "Zed"},
      {"id": "amy"},
      {"id": "zed", "name": "Zed Again"}
    ],
    "powerups": {"wild": {"name": "Wild Card"}}
  })");
  Roster roster;
  ASSERT_TRUE(roster.load(path));
  // The repeated id keeps its first place in the order, but the later entry supplies the data: zed
  // stays ahead of amy and is now called "Zed Again".
  EXPECT_EQ(roster.available_character_ids(), (std::vector<std::string>{"zed", "amy"}));
  EXPECT_EQ(roster.character("zed")->display_name, "Zed Again");
  // Lookups return null for an unknown id, so callers must test the pointer before using it.
  EXPECT_EQ(roster.character("nobody"), nullptr);
  EXPECT_EQ(roster.powerup("wild")->name, "Wild Card");
  EXPECT_EQ(roster.powerup("sprint"), nullptr);
}

TEST(Roster, ADocumentWithoutPowerupsLoads) {
  Roster roster;
  ASSERT_TRUE(roster.load_document({{"characters", {{{"id", "amy"}}}}}));
  EXPECT_TRUE(roster.powerups().empty());
  EXPECT_TRUE(roster.has_character("amy"));
}

TEST(Roster, FailuresAreLoggedAndReported) {
  testing::TempFolder folder;
  testing::LogCapture capture;
  Roster roster;
  // Only builds the path; no file is written there.
  const auto missing = folder.file("missing.json");
  EXPECT_FALSE(roster.load(missing));
  EXPECT_TRUE(capture.contains("[ERROR] Cannot open roster at " + missing));
  EXPECT_FALSE(roster.load(folder.write("broken.json", "{\"characters\": [")));
  EXPECT_TRUE(capture.contains("[ERROR] Roster JSON did not parse"));
  EXPECT_FALSE(roster.is_loaded());
}

TEST(Roster, AReadLeavesTheWordingOfAMissingOrBrokenFileToTheCaller) {
  testing::TempFolder folder;
  testing::LogCapture capture;
  Roster roster;
  EXPECT_EQ(roster.read(folder.file("missing.json")), Roster::Failure::CANNOT_OPEN);
  EXPECT_EQ(roster.read(folder.write("broken.json", "{\"characters\": [")), Roster::Failure::DID_NOT_PARSE);
  // Neither failure so far has logged a line, so a caller of read that wants one must write it.
  EXPECT_TRUE(capture.lines().empty());
  // The JSON is well formed, but a move of 99 is above the limit of 12, so this is a refusal and
  // not a parse failure.
  const auto refused = folder.write("refused.json", R"({"characters": [{"id": "amy", "stats": {"move": 99}}]})");
  EXPECT_EQ(roster.read(refused), Roster::Failure::REFUSED);
  EXPECT_EQ(capture.lines().size(), 1u);  // the problem, named as load names it
  EXPECT_TRUE(roster.available_character_ids().empty());
  // The same object can be read again after failures.
  EXPECT_EQ(roster.read(folder.write("fine.json", R"({"characters": [{"id": "amy"}]})")), Roster::Failure::NONE);
  EXPECT_EQ(roster.available_character_ids(), (std::vector<std::string>{"amy"}));
}

// A deck card nobody knows is refused with the whole roster (see the hostile roster tests);
// a signature or a crossing the rules do not play is only warned about.
TEST(Roster, NamesTheRulesDoNotKnowAreWarnedAboutWithTheirPlaceAndKept) {
  testing::TempFolder folder;
  testing::LogCapture capture;
  Roster roster;
  const std::string path = folder.write("roster.json", R"({"characters": [
    {"id": "amy", "signature": "teleport_home", "deck": ["sprint"],
     "traversal": ["rivers", "lava"]},
    {"id": "bo", "signature": "flow", "deck": ["wild"], "traversal": ["walls"]}
  ]})");
  ASSERT_TRUE(roster.load(path));
  // Only amy's entry gives warnings; flow and walls are names the rules know.
  EXPECT_EQ(capture.lines(), (std::vector<std::string>{
                                 "[WARN ] " + path + ": character amy, field signature: unknown powerup 'teleport_home'",
                                 "[WARN ] " + path + ": character amy, field traversal: unknown crossing 'lava'",
                             }));
  const CharacterSpec& amy = *roster.character("amy");
  EXPECT_EQ(amy.signature, "teleport_home");
  // The unknown name survives as text only. Code that needs a card the rules can play must use
  // signature_card and be ready for it to be empty.
  EXPECT_EQ(amy.signature_card, std::nullopt);
  EXPECT_EQ(amy.traversal, (std::vector<std::string>{"rivers", "lava"}));  // shown as written
  // Only the names that parse reach crossings, so lava is dropped here while traversal keeps it.
  EXPECT_EQ(amy.crossings, (std::vector<Crossing>{Crossing::RIVERS}));
}

}  // namespace
}  // namespace quillon
