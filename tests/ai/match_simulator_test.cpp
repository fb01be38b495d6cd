/*
 * Checks the simulator from seed to record: a seed for each match of a run, a line-up drawn or
 * shuffled from a seed, and a match played until it ends or is stopped. The line-up tests share a
 * fixture that loads the roster and play nothing; the other two play matches on fixed seeds and
 * read the MatchRecord. Failures come back inside that record, so a test looks at its fault flag
 * before it relies on the sides.
 */
#include "ai/match_simulator.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/match/game_state.hpp"
#include "core/rules/roster.hpp"
#include "support/log_capture.hpp"
#include "support/match_setup.hpp"

namespace quillon {
namespace {

class MatchSimulatorLineups : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so no line-up is drawn from a roster
  // that did not load.
  void SetUp() override { ASSERT_TRUE(roster_.load()); }
  Roster roster_;
};

TEST_F(MatchSimulatorLineups, SeedsAreStableNonZeroAndReplayTheFirst) {
  EXPECT_EQ(MatchSimulator::match_seed(42, 0), 42u);
  std::set<std::uint64_t> seen;
  for (int i = 0; i < 1000; ++i) {
    const auto seed = MatchSimulator::match_seed(42, i);
    EXPECT_NE(seed, 0u);
    EXPECT_EQ(seed, MatchSimulator::match_seed(42, i));
    seen.insert(seed);
  }
  // Merely adding the index to the seed would pass this line but fail the next check, since 43 + 1
  // and 42 + 2 are both 44.
  EXPECT_EQ(seen.size(), 1000u);
  // Runs with neighbouring seeds do not share their matches.
  EXPECT_NE(MatchSimulator::match_seed(43, 1), MatchSimulator::match_seed(42, 2));
}

TEST_F(MatchSimulatorLineups, DrawnLineupsFillTheSeatsWithDistinctSides) {
  const MatchSimulator simulator(roster_);
  EXPECT_EQ(simulator.seats_of("gemini"), 2);
  EXPECT_EQ(simulator.seats_of("alice"), 1);
  EXPECT_EQ(simulator.seats_of("nobody"), 0);
  bool saw_twins = false;
  for (int players = 2; players <= 6; ++players) {
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
      const auto lineup = simulator.draw_lineup(players, seed);
      ASSERT_EQ(simulator.count_characters(lineup), players) << seed;
      // At two players gemini alone would fill both seats and leave a single side, so two entries
      // are required whatever the number of seats.
      EXPECT_GE(lineup.size(), 2u);
      EXPECT_EQ(std::set<std::string>(lineup.begin(), lineup.end()).size(), lineup.size());
      saw_twins = saw_twins || std::count(lineup.begin(), lineup.end(), "gemini") > 0;
      EXPECT_EQ(simulator.draw_lineup(players, seed), lineup);
    }
  }
  EXPECT_TRUE(saw_twins);
}

TEST_F(MatchSimulatorLineups, NamedLineupsKeepTheirMembersInAVaryingOrder) {
  const MatchSimulator simulator(roster_);
  const std::vector<std::string> named{"alice", "malone", "gemini"};
  std::set<std::vector<std::string>> orders;
  for (std::uint64_t seed = 1; seed <= 50; ++seed) {
    auto seated = simulator.seat_lineup(named, seed);
    orders.insert(seated);
    std::sort(seated.begin(), seated.end());
    EXPECT_EQ(seated, (std::vector<std::string>{"alice", "gemini", "malone"}));
  }
  // Three names have 3! = 6 orders, and the 50 seeds must reach them all.
  EXPECT_EQ(orders.size(), 6u);
}

}  // namespace
}  // namespace quillon

namespace quillon {
namespace {

TEST(MatchSimulator, AMatchThatWillNotEndIsStoppedAfterTheRoundLimit) {
  Roster roster;
  ASSERT_TRUE(roster.load());
  MatchSimulator simulator(roster);
  // Everybody is patched up at the start of every turn, so nobody ever falls.
  simulator.set_start_hook([](GameState& state) {
    state.turn_began.connect([&state](const Character&) {
      for (Character& c : MatchSetup(state).characters()) {
        // The fallen are skipped, so the hook heals the living but revives nobody.
        if (c.is_alive()) {
          MatchSetup::set_health(c, c.max_health());
          MatchSetup::set_shields(c, c.max_shields());
        }
      }
    });
  });
  const MatchRecord record = simulator.play({"alice", "malone"}, 4);
  EXPECT_TRUE(record.fault);
  EXPECT_EQ(record.fault_reason.rfind("still running after 1000 rounds, 2 sides left", 0), 0u)
      << record.fault_reason;
  // The record shows round 1001 although the reason speaks of 1000: the match is stopped once the
  // counter has passed the limit.
  EXPECT_EQ(record.rounds, MatchSimulator::ROUND_LIMIT + 1);
  EXPECT_EQ(record.seed, 4u);
}

TEST(MatchSimulator, RecordsOneSidePerEntryAndTheWinner) {
  Roster roster;
  ASSERT_TRUE(roster.load());
  MatchSimulator simulator(roster);
  const MatchRecord record = simulator.play({"gemini", "alice", "wild_bill"}, 21);
  ASSERT_FALSE(record.fault) << record.fault_reason;
  ASSERT_EQ(record.sides.size(), 3u);
  EXPECT_EQ(record.sides[0].id, "gemini");
  int winners = 0;
  for (const auto& side : record.sides) {
    winners += side.won ? 1 : 0;
    EXPECT_EQ(side.won, side.id == record.winner);
    EXPECT_LE(side.rounds_survived, record.rounds);
    EXPECT_GE(side.rounds_survived, 1);
    if (side.won) {
      EXPECT_EQ(side.rounds_survived, record.rounds);
    }
  }
  EXPECT_EQ(winners, 1);
  // A match that ends in round 24 counts as before the collapse, one that ends in round 25 as
  // after it.
  EXPECT_EQ(record.after_collapse, record.rounds >= 25);

  testing::LogCapture log;
  const MatchRecord refused = simulator.play({"alice"}, 21);
  EXPECT_TRUE(log.contains("[ERROR] A match needs at least two characters"));
  EXPECT_TRUE(refused.fault);
  EXPECT_EQ(refused.fault_reason, "the match could not start");
}

}  // namespace
}  // namespace quillon
