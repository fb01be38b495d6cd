// Checks the shipped roster against what the rules and the screens expect of it.

#include <gtest/gtest.h>

#include <set>

#include "core/rules/character.hpp"
#include "core/rules/powerup_ids.hpp"
#include "core/rules/roster.hpp"
#include "support/log_capture.hpp"

namespace quillon {
namespace {

const std::vector<std::string> RECOGNISED_CARDS{
    "sprint",      "ford",          "second_wind", "money_grab",    "trailblazer",
    "puppet_master", "engage",      "right_of_refusal", "stand_down", "redrum",
    "wild",        "pickpocket",    "mad_hatter",  "mind_swap",     "disarm",
    "sever",       "off_with_their_heads", "peek", "total_recall",  "rooted",
    "huckleberry", "burn_and_turn", "keep_your_chin_up", "counterpunch", "flow",
    "dead_mans_hand"};

class RosterFile : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(roster_.load()); }
  const nlohmann::json& entry(const std::string& id) { return *roster_.character_entry(id); }
  Roster roster_;
};

TEST_F(RosterFile, HoldsEveryNamedCharacterWithTheFreeOnesFirst) {
  EXPECT_EQ(roster_.available_character_ids(),
            (std::vector<std::string>{"wild_bill", "nyx_9", "kael_vorne", "alice", "jin_rhee",
                                      "malone", "zyxtal", "fabe", "gemini", "moriarty",
                                      "old_growth"}));
  for (const auto& id : roster_.available_character_ids()) {
    EXPECT_EQ(entry(id).value("twin", false), id == "gemini") << id;
  }
}

TEST_F(RosterFile, EveryCharacterReadsCleanlyWithSaneStats) {
  const std::set<std::string> crossings{"walls", "rivers", "rocks"};
  testing::LogCapture capture;
  for (const auto& id : roster_.available_character_ids()) {
    SCOPED_TRACE(id);
    const auto& e = entry(id);
    for (const char* key : {"name", "short_name", "archetype", "signature", "passive_text"}) {
      EXPECT_TRUE(e.contains(key) && e[key].is_string()) << key;
    }
    const Character c = Character::from_dict(e);
    EXPECT_FALSE(c.display_name().empty());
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
    for (const auto& word : c.traversal()) EXPECT_TRUE(crossings.count(word)) << word;
    EXPECT_NE(std::find(c.powerup_deck().begin(), c.powerup_deck().end(), c.signature()),
              c.powerup_deck().end())
        << "signature " << c.signature() << " is not in the deck";
  }
  EXPECT_TRUE(capture.lines().empty()) << capture.lines().front();
}

TEST_F(RosterFile, SignaturesCoverEveryPassiveRuleOnce) {
  std::multiset<std::string> signatures;
  for (const auto& id : roster_.available_character_ids()) {
    signatures.insert(entry(id)["signature"].get<std::string>());
  }
  for (const char* passive : {"right_of_refusal", "mind_swap", "rooted", "flow", "dead_mans_hand"}) {
    EXPECT_EQ(signatures.count(passive), 1u) << passive;
  }
}

TEST_F(RosterFile, DecksUseEveryRecognisedCardAndTheCatalogueDescribesThem) {
  std::set<std::string> in_decks;
  for (const auto& id : roster_.available_character_ids()) {
    for (const auto& card : entry(id)["deck"]) in_decks.insert(card.get<std::string>());
  }
  EXPECT_EQ(in_decks, std::set<std::string>(RECOGNISED_CARDS.begin(), RECOGNISED_CARDS.end()));
  for (const auto& card : RECOGNISED_CARDS) {
    const auto info = roster_.powerup_info(card);
    for (const char* key : {"name", "text", "detail"}) {
      EXPECT_TRUE(info.contains(key) && info[key].is_string() && !info[key].get<std::string>().empty())
          << card << " has no " << key;
    }
  }
  for (const char* community : {"money_grab", "engage", "huckleberry", "burn_and_turn",
                                "keep_your_chin_up"}) {
    EXPECT_TRUE(GameConfig::is_community_powerup(community));
    EXPECT_FALSE(roster_.powerup_info(community).empty()) << community;
  }
}

// The rules' own list of cards is the one the shipped roster and this test know.
TEST_F(RosterFile, TheRulesKnowEveryRecognisedCardByName) {
  std::set<std::string> named(PowerupIds::NAMES.begin(), PowerupIds::NAMES.end());
  EXPECT_EQ(named, std::set<std::string>(RECOGNISED_CARDS.begin(), RECOGNISED_CARDS.end()));
  for (std::size_t i = 0; i < PowerupIds::NAMES.size(); ++i) {
    const auto parsed = PowerupIds::parse(PowerupIds::NAMES[i]);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(PowerupIds::name(*parsed), PowerupIds::NAMES[i]);
  }
  EXPECT_FALSE(PowerupIds::parse("jetpack").has_value());
}

}  // namespace
}  // namespace quillon
