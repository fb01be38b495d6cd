// Whole computer-only matches, the match checked for consistency after every event.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ai/match_simulator.hpp"
#include "core/match/game_state.hpp"
#include "core/rules/roster.hpp"
#include "core/base/signal.hpp"
#include "support/match_consistency.hpp"

namespace quillon {
namespace {

// The limits further down derive from this: 60 matches demand at least 54 won for each player
// count and allow at most 15 stuck ones over all 300.
constexpr int MATCHES_PER_PLAYER_COUNT = 60;

// Accepts a signal of any argument types and drops the values, so one check without parameters
// fits them all.
template <typename... Args>
void check_after(Signal<Args...>& signal, const std::function<void()>& check) {
  signal.connect([check](Args...) { check(); });
}

// Connects the check to every event the match raises.
void check_after_every_event(GameState& state, const std::function<void()>& check) {
  // A signal left out of this list is not checked after, so a new event of GameState needs its own
  // line here.
  check_after(state.turn_began, check);
  check_after(state.turn_ended, check);
  check_after(state.character_moved, check);
  check_after(state.ability_triggered, check);
  check_after(state.powerup_drawn, check);
  check_after(state.combat_started, check);
  check_after(state.combat_finished, check);
  check_after(state.character_eliminated, check);
  check_after(state.match_won, check);
  check_after(state.player_defeated, check);
  check_after(state.gold_mine_closed, check);
  check_after(state.gold_mine_opened, check);
  check_after(state.loot_collected, check);
  check_after(state.loot_appeared, check);
  check_after(state.credits_banked, check);
  check_after(state.board_collapsed, check);
  check_after(state.magnet_pulled, check);
  check_after(state.blaze_changed, check);
  check_after(state.blaze_burned, check);
  check_after(state.active_twin_changed, check);
  check_after(state.board_powerup_played, check);
  check_after(state.ring_changed, check);
  check_after(state.log_message, check);
  check_after(state.refusal_choice_required, check);
  check_after(state.ring_choice_required, check);
}

TEST(AIMatchConsistency, SeededMatchesOfEveryPlayerCountStayConsistentAndEnd) {
  Roster roster;
  ASSERT_TRUE(roster.load());
  MatchSimulator simulator(roster);

  std::string broken;  // the first inconsistency of the current match
  long long events = 0;
  // The hook captures broken and events by reference, so both must outlive every play call; each
  // match's state gets its own connections.
  simulator.set_start_hook([&](GameState& state) {
    check_after_every_event(state, [&state, &broken, &events] {
      ++events;
      // Only the first break is kept, as later messages may merely follow from it; the event is
      // still counted.
      if (!broken.empty()) return;
      const auto result = testing::match_is_consistent(state);
      if (!result) broken = result.message();
    });
  });

  int stuck_by_board = 0;
  for (int players = 2; players <= 6; ++players) {
    int won = 0;
    for (int index = 0; index < MATCHES_PER_PLAYER_COUNT; ++index) {
      // The seed depends on the index alone, so the same 60 seeds serve every player count.
      const std::uint64_t seed = MatchSimulator::match_seed(2024, index);
      const auto lineup = simulator.draw_lineup(players, seed);
      // Without this, one broken match would silence the check and fail the expectation for all
      // matches after it.
      broken.clear();
      const MatchRecord record = simulator.play(lineup, seed);
      EXPECT_TRUE(broken.empty()) << players << " players, seed " << seed << ": " << broken;
      if (record.fault) {
        // A board can leave the last sides unable to reach each other; nothing else may
        // keep a match from ending.
        EXPECT_NE(record.fault_reason.find("none able to"), std::string::npos)
            << players << " players, seed " << seed << ": " << record.fault_reason;
        ++stuck_by_board;
        // A stuck match skips the winner checks below and does not add to won, so it also counts
        // against the nine-tenths limit.
        continue;
      }
      EXPECT_FALSE(record.winner.empty()) << seed;
      won += record.winner.empty() ? 0 : 1;
      int winners = 0;
      for (const auto& side : record.sides) winners += side.won ? 1 : 0;
      EXPECT_EQ(winners, 1) << seed;
      // All sides but one must have fallen to fights or the blaze: a lineup of 4 needs at least 3
      // eliminations.
      EXPECT_GE(record.fight_eliminations + record.blaze_eliminations,
                static_cast<int>(lineup.size()) - 1)
          << seed;
    }
    EXPECT_GE(won, MATCHES_PER_PLAYER_COUNT * 9 / 10) << players << " players";
  }
  // Guards against an empty pass: with no event raised, broken would stay empty and look like
  // consistency.
  EXPECT_GT(events, 0);
  EXPECT_LE(stuck_by_board, 5 * MATCHES_PER_PLAYER_COUNT / 20);
}

// Plays one lineup twice with one seed on the same simulator, so state carried over from the first
// match into the second would show up as a difference too. The logs are compared line by line,
// then the rounds and the winner.
TEST(AIMatchConsistency, TheSameSeedPlaysTheSameMatch) {
  Roster roster;
  ASSERT_TRUE(roster.load());
  MatchSimulator simulator(roster);
  std::vector<std::string> first, second;
  const auto lineup = simulator.draw_lineup(5, 99);
  simulator.set_log_sink([&first](std::string_view line) { first.emplace_back(line); });
  const MatchRecord a = simulator.play(lineup, 99);
  simulator.set_log_sink([&second](std::string_view line) { second.emplace_back(line); });
  const MatchRecord b = simulator.play(lineup, 99);
  EXPECT_EQ(first, second);
  // Two empty logs would be equal as well, so the comparison means something only if enough lines
  // were recorded.
  EXPECT_GT(first.size(), 10u);
  EXPECT_EQ(a.rounds, b.rounds);
  EXPECT_EQ(a.winner, b.winner);
}

}  // namespace
}  // namespace quillon
