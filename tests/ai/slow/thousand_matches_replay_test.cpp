// A thousand matches of every size, each played by a scripted player and rebuilt from its
// journal: every digest on the way matches, and each rebuilt match ends where its original
// ended. Minutes of play in all, so it lives with the slow tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/ai_player.hpp"
#include "ai/match_flow.hpp"
#include "ai/match_replayer.hpp"
#include "ai/match_simulator.hpp"
#include "core/match/game_state.hpp"
#include "core/rules/roster.hpp"
#include "support/quiet_log.hpp"
#include "support/scripted_player.hpp"

namespace quillon::testing {
namespace {

constexpr int MATCHES = 1000;

TEST(ThousandMatches, EachRebuildsFromItsJournalToTheSameDigests) {
  const QuietLog quiet;
  Roster roster;
  ASSERT_TRUE(roster.load());
  MatchSimulator simulator(roster);
  long long decisions = 0;
  int fights = 0;
  for (int n = 0; n < MATCHES; ++n) {
    const std::uint64_t seed = MatchSimulator::match_seed(34, n);
    GameState state;
    state.use_roster(roster);
    AIPlayer computer(1);
    MatchFlow flow(state, computer);
    std::vector<GameState::Selection> seats;
    for (const std::string& id : simulator.draw_lineup(2 + n % 5, seed)) seats.push_back({id, !seats.empty()});
    ASSERT_TRUE(flow.start(seats, seed)) << "match " << n;
    ScriptedPlayer(seed).play(flow);
    ASSERT_TRUE(state.finished()) << "match " << n << " did not end";
    decisions += static_cast<long long>(flow.journal().entries.size());
    for (const JournalEntry& entry : flow.journal().entries) fights += entry.kind == JournalEntry::Kind::LEAVE_FIGHT;

    GameState again;
    again.use_roster(roster);
    AIPlayer other(99);
    MatchFlow rebuilt(again, other);
    ASSERT_EQ(MatchReplayer::replay(rebuilt, flow.journal()), "") << "match " << n << ", seed " << seed;
    rebuilt.run_until_player();
    ASSERT_EQ(rebuilt.digest(), flow.digest()) << "match " << n << ", seed " << seed;
  }
  EXPECT_GT(decisions, 50LL * MATCHES);
  EXPECT_GT(fights, 5 * MATCHES);
}

}  // namespace
}  // namespace quillon::testing
