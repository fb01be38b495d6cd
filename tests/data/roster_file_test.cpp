// Checks the shipped roster against what the rules and the screens expect of it.

#include <gtest/gtest.h>

#include <set>

#include "core/platform/packaged_files.hpp"
#include "core/rules/character.hpp"
#include "core/rules/powerup_ids.hpp"
#include "core/rules/roster.hpp"
#include "support/log_capture.hpp"

namespace quillon {
namespace {

// This test's own copy of the card names, compared as a set with the decks and with
// PowerupIds::NAMES. A new card has to be added in all three places; the order here does not
// matter.
const std::vector<std::string> RECOGNISED_CARDS{
    "sprint",      "ford",          "second_wind", "money_grab",    "trailblazer",
    "puppet_master", "engage",      "right_of_refusal", "stand_down", "redrum",
    "wild",        "pickpocket",    "mad_hatter",  "mind_swap",     "disarm",
    "sever",       "off_with_their_heads", "peek", "total_recall",  "rooted",
    "huckleberry", "burn_and_turn", "keep_your_chin_up", "counterpunch", "flow",
    "dead_mans_hand"};

class RosterFile : public ::testing::Test {
 protected:
  // A fatal failure in SetUp skips the test body, so the tests can take a loaded roster for
  // granted.
  void SetUp() override { ASSERT_TRUE(roster_.load()); }
  // Dereferences without a check, so the id must be one the roster holds; the tests pass ids taken
  // from the roster itself.
  const CharacterSpec& spec(const std::string& id) { return *roster_.character(id); }
  // The entry as the file writes it, for what the file itself must hold.
  static nlohmann::json written_entry(const std::string& id) {
    // Parses the file again instead of asking the roster, so a missing key shows as missing
    // whatever the loader makes of it.
    const auto document = nlohmann::json::parse(*PackagedFiles::read_text(Roster::DEFAULT_PATH));
    for (const auto& entry : document["characters"]) {
      if (entry.value("id", "") == id) return entry;
    }
    // An unknown id gives an empty object, so the caller's key checks fail one by one.
    return nlohmann::json::object();
  }
  Roster roster_;
};

TEST_F(RosterFile, HoldsEveryNamedCharacterWithTheFreeOnesFirst) {
  // Compared as a list, so the order in the file counts as well as the names.
  EXPECT_EQ(roster_.available_character_ids(),
            (std::vector<std::string>{"wild_bill", "nyx_9", "kael_vorne", "alice", "jin_rhee",
                                      "malone", "zyxtal", "fabe", "gemini", "moriarty",
                                      "old_growth"}));
  for (const auto& id : roster_.available_character_ids()) {
    // Demands the flag on gemini and its absence on the rest in one comparison.
    EXPECT_EQ(spec(id).twin, id == "gemini") << id;
  }
}

TEST_F(RosterFile, EveryCharacterReadsCleanlyWithSaneStats) {
  // The roster has already loaded in SetUp, so this catches what is logged while characters are
  // built from their specs.
  testing::LogCapture capture;
  for (const auto& id : roster_.available_character_ids()) {
    SCOPED_TRACE(id);
    const auto e = written_entry(id);
    for (const char* key : {"name", "short_name", "archetype", "signature", "passive_text"}) {
      // The key is tested first because indexing a const JSON object with a missing key is not
      // allowed.
      EXPECT_TRUE(e.contains(key) && e[key].is_string()) << key;
    }
    const Character c = Character::from_spec(spec(id));
    EXPECT_FALSE(c.display_name().empty());
    // Counts bytes, so a letter outside ASCII uses up more than one of the eight.
    EXPECT_LE(c.short_name().size(), 8u);
    EXPECT_GE(c.move_stat(), 1);
    EXPECT_LE(c.move_stat(), 6);
    EXPECT_GE(c.attack_stat(), 0);
    EXPECT_LE(c.attack_stat(), 7);
    EXPECT_GE(c.range_stat(), 1);
    EXPECT_LE(c.range_stat(), 2);
    EXPECT_GE(c.max_health(), 1);
    EXPECT_GE(c.max_shields(), 0);
    EXPECT_GE(c.powerup_deck().size(), 6u);
    EXPECT_LE(static_cast<int>(c.powerup_deck().size()), GameConfig::POWERUP_DECK_SIZE);
    for (const auto& word : spec(id).traversal) EXPECT_TRUE(Crossings::parse(word)) << word;
    // The signature has to be one of the character's own cards, not merely a known one.
    EXPECT_NE(std::find(c.powerup_deck().begin(), c.powerup_deck().end(), c.signature()),
              c.powerup_deck().end())
        << "signature " << c.signature() << " is not in the deck";
  }
  EXPECT_TRUE(capture.lines().empty()) << capture.lines().front();
}

TEST_F(RosterFile, SignaturesCoverEveryPassiveRuleOnce) {
  // A multiset keeps repeats, so a count of 1 rules out both a passive nobody has and one that two
  // characters share; a plain set would hide the second.
  std::multiset<std::string> signatures;
  for (const auto& id : roster_.available_character_ids()) {
    signatures.insert(spec(id).signature);
  }
  for (const char* passive : {"right_of_refusal", "mind_swap", "rooted", "flow", "dead_mans_hand"}) {
    EXPECT_EQ(signatures.count(passive), 1u) << passive;
  }
}

TEST_F(RosterFile, DecksUseEveryRecognisedCardAndTheCatalogueDescribesThem) {
  std::set<std::string> in_decks;
  for (const auto& id : roster_.available_character_ids()) {
    for (const auto& card : spec(id).deck) in_decks.insert(card);
  }
  // Equality works both ways: a deck card missing from the list fails, and so does a listed card
  // that no deck uses.
  EXPECT_EQ(in_decks, std::set<std::string>(RECOGNISED_CARDS.begin(), RECOGNISED_CARDS.end()));
  for (const auto& card : RECOGNISED_CARDS) {
    const PowerupSpec* info = roster_.powerup(card);
    // Stops before the null pointer is read on the following lines.
    ASSERT_NE(info, nullptr) << card;
    EXPECT_FALSE(info->name.empty()) << card << " has no name";
    EXPECT_FALSE(info->text.empty()) << card << " has no text";
    EXPECT_FALSE(info->detail.empty()) << card << " has no detail";
  }
  for (const char* community : {"money_grab", "engage", "huckleberry", "burn_and_turn",
                                "keep_your_chin_up"}) {
    EXPECT_TRUE(GameConfig::is_community_powerup(community));
    EXPECT_NE(roster_.powerup(community), nullptr) << community;
  }
}

// The rules' own list of cards is the one the shipped roster and this test know.
TEST_F(RosterFile, TheRulesKnowEveryRecognisedCardByName) {
  std::set<std::string> named(PowerupIds::NAMES.begin(), PowerupIds::NAMES.end());
  EXPECT_EQ(named, std::set<std::string>(RECOGNISED_CARDS.begin(), RECOGNISED_CARDS.end()));
  for (std::size_t i = 0; i < PowerupIds::NAMES.size(); ++i) {
    // Goes from name to id and back, so two names parsed to one id, or tables out of step, would
    // return the wrong name.
    const auto parsed = PowerupIds::parse(PowerupIds::NAMES[i]);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(PowerupIds::name(*parsed), PowerupIds::NAMES[i]);
  }
  // An unknown word must give no value instead of some default card.
  EXPECT_FALSE(PowerupIds::parse("jetpack").has_value());
}

}  // namespace
}  // namespace quillon
