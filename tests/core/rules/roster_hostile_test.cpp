// Roster files written by someone hostile or careless: anything the rules cannot play is
// refused when the file is read, saying where, and the match does not start on it.

#include <gtest/gtest.h>

#include <string>

#include "core/match/game_state.hpp"
#include "core/base/json_fields.hpp"
#include "core/rules/roster.hpp"
#include "support/log_capture.hpp"
#include "support/temp_folder.hpp"

namespace quillon {
namespace {

struct HostileEntry {
  const char* entry;     // one character entry, placed second in the file
  const char* expected;  // what the error line must say after the file name
};

class RosterHostileTest : public ::testing::TestWithParam<HostileEntry> {};

TEST_P(RosterHostileTest, IsRefusedNamingTheFileTheEntryAndTheField) {
  testing::TempFolder folder;
  const std::string path = folder.write(
      "roster.json", std::string(R"({"characters": [{"id": "fine"}, )") + GetParam().entry +
                         R"(], "powerups": {"house_card": {}}})");
  testing::LogCapture log;
  Roster roster;
  EXPECT_FALSE(roster.load(path));
  EXPECT_FALSE(roster.is_loaded());
  EXPECT_TRUE(log.contains("[ERROR] Roster " + path + ": " + GetParam().expected))
      << (log.lines().empty() ? std::string("no log line") : log.lines().back());

  // The match reads the roster the same way and does not start on it.
  GameState state;
  EXPECT_FALSE(state.load_roster(path));
  EXPECT_FALSE(state.start_match({{"fine", false}, {"fine", true}}, 7));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, RosterHostileTest,
    ::testing::Values(
        // Overflows the computer's tile score.
        HostileEntry{R"({"id": "fast", "stats": {"move": 2147483647}})",
                     "entry 2 (fast), stats.move: 2147483647 is not a whole number from 0 to 12"},
        // Overflows the spiral of hexes.
        HostileEntry{R"({"id": "far", "stats": {"range": 100000}})",
                     "entry 2 (far), stats.range: 100000 is not a whole number from 1 to 8"},
        // Negative step costs hang the search for reachable tiles.
        HostileEntry{R"({"id": "back", "stats": {"move": -3}})",
                     "entry 2 (back), stats.move: -3 is not a whole number from 0 to 12"},
        // Would be placed on the board already dead.
        HostileEntry{R"({"id": "ghost", "stats": {"health": 0}})",
                     "entry 2 (ghost), stats.health: 0 is not a whole number from 1 to 9"},
        // Read as a signed number it wraps to -1.
        HostileEntry{R"({"id": "wrap", "stats": {"shields": 18446744073709551615}})",
                     "entry 2 (wrap), stats.shields: 18446744073709551615 is not a whole number "
                     "from 0 to 9"},
        HostileEntry{R"({"id": "many", "stats": {"attack": 8}})",
                     "entry 2 (many), stats.attack: 8 is not a whole number from 0 to 7"},
        HostileEntry{R"({"id": "word", "stats": {"move": "three"}})",
                     "entry 2 (word), stats.move: \"three\" is not a whole number from 0 to 12"},
        HostileEntry{R"({"id": "odd", "deck": ["sprint", "no_such_card"]})",
                     "entry 2 (odd), deck: unknown card \"no_such_card\""},
        HostileEntry{R"({"id": "../../etc"})",
                     "entry 2 (../../etc), id: not a lower snake-case identifier"},
        HostileEntry{R"({"name": "Nobody"})", "entry 2, id: missing"},
        HostileEntry{R"({"id": "listless", "deck": "sprint"})",
                     "entry 2 (listless), deck: not a list"},
        HostileEntry{R"({"id": "twice", "twin": "yes"})",
                     "entry 2 (twice), twin: not true or false"}));

TEST(RosterHostile, AnEmptyRosterIsRefused) {
  testing::LogCapture log;
  Roster roster;
  EXPECT_FALSE(roster.load_document({{"characters", nlohmann::json::array()}}, "empty.json"));
  EXPECT_TRUE(log.contains("[ERROR] Roster empty.json: characters: no list of characters"));
}

TEST(RosterHostile, PlayableEdgesAndCatalogueCardsAreAccepted) {
  Roster roster;
  EXPECT_TRUE(roster.load_document(
      nlohmann::json::parse(R"({"characters": [
        {"id": "low", "stats": {"move": 0, "attack": 0, "range": 1, "shields": 0, "health": 1}},
        {"id": "high", "stats": {"move": 12, "attack": 7.0, "range": 8, "shields": 9, "health": 9},
         "deck": ["house_card", "wild"]}],
        "powerups": {"house_card": {}}})")));
}

TEST(RosterHostile, AnUnsignedNumberTooLargeForTheFieldReadsAsTheDefault) {
  const auto object = nlohmann::json::parse(R"({"big": 18446744073709551615, "ok": 4000000000})");
  EXPECT_EQ(JsonFields::int_or(object, "big", 3), 3);
  EXPECT_EQ(JsonFields::int_or(object, "ok", 3), 3);
}

}  // namespace
}  // namespace quillon
