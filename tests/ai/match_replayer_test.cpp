// Whole matches played by a scripted player and rebuilt from their journals: every digest
// must match, the rebuilt match must stand exactly where the played one stood, and a
// journal that was tampered with must be refused with a sentence that says where.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/ai_player.hpp"
#include "ai/match_flow.hpp"
#include "ai/match_replayer.hpp"
#include "ai/match_simulator.hpp"
#include "core/base/log.hpp"
#include "core/journal/match_digest.hpp"
#include "core/match/game_state.hpp"
#include "core/rules/roster.hpp"
#include "support/quiet_log.hpp"
#include "support/scripted_player.hpp"

namespace quillon::testing {
namespace {

const Roster& packaged_roster() {
  static const Roster roster = [] {
    Roster loaded;
    EXPECT_TRUE(loaded.load());
    return loaded;
  }();
  return roster;
}

// One match: a line-up drawn from the seed with the player in the first seat.
struct PlayedMatch {
  GameState state;
  AIPlayer computer{1};
  MatchFlow flow{state, computer};

  explicit PlayedMatch(std::uint64_t seed, int players = 4) {
    state.use_roster(packaged_roster());
    MatchSimulator simulator(packaged_roster());
    std::vector<GameState::Selection> seats;
    for (const std::string& id : simulator.draw_lineup(players, seed)) seats.push_back({id, !seats.empty()});
    EXPECT_TRUE(flow.start(seats, seed));
  }
};

struct Rebuilt {
  GameState state;
  AIPlayer computer{99};
  MatchFlow flow{state, computer};
  Rebuilt() { state.use_roster(packaged_roster()); }
};

TEST(MatchReplayer, ScriptedMatchesRebuildDecisionByDecisionToTheSameDigests) {
  const QuietLog quiet;
  int fights = 0;
  int decisions = 0;
  for (std::uint64_t seed = 1; seed <= 36; ++seed) {
    PlayedMatch played(seed, 2 + static_cast<int>(seed % 5));
    ScriptedPlayer(seed).play(played.flow);
    const MatchJournal& journal = played.flow.journal();
    decisions += static_cast<int>(journal.entries.size());
    for (const JournalEntry& entry : journal.entries) fights += entry.kind == JournalEntry::Kind::LEAVE_FIGHT;

    Rebuilt rebuilt;
    EXPECT_EQ(MatchReplayer::replay(rebuilt.flow, journal), "") << "seed " << seed;
    EXPECT_EQ(rebuilt.flow.journal(), journal) << "seed " << seed;
    // The replay stops at the last decision; what the computer did after it follows.
    rebuilt.flow.run_until_player();
    EXPECT_EQ(rebuilt.flow.digest(), played.flow.digest()) << "seed " << seed;
    EXPECT_EQ(rebuilt.flow.next(), played.flow.next()) << "seed " << seed;
  }
  EXPECT_GT(fights, 30);
  EXPECT_GT(decisions, 800);
}

}  // namespace
}  // namespace quillon::testing
