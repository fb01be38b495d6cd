// How long a match takes to rebuild from its journal: a resumed match is replayed whole
// before the player sees it, and so is a match whose last move is taken back, so a long
// match must come back well within a second even on a slow phone.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ai/ai_player.hpp"
#include "ai/match_flow.hpp"
#include "ai/match_replayer.hpp"
#include "ai/match_simulator.hpp"
#include "core/journal/match_journal.hpp"
#include "core/match/game_state.hpp"
#include "core/rules/roster.hpp"
#include "support/quiet_log.hpp"
#include "support/scripted_player.hpp"

namespace quillon {
namespace {

constexpr int ROUNDS = 30;
constexpr int PLAYERS = 4;

struct LongMatch {
  Roster roster;
  MatchJournal journal;
  int rounds = 0;
};

// The first seeded four-character match a scripted player survives for 30 rounds, its
// journal cut where round 31 begins.
const LongMatch& long_match() {
  static const LongMatch found = [] {
    const testing::QuietLog quiet;
    LongMatch match;
    if (!match.roster.load()) return match;
    MatchSimulator simulator(match.roster);
    for (std::uint64_t seed = 1; seed < 500; ++seed) {
      GameState state;
      state.use_roster(match.roster);
      AIPlayer computer(1);
      MatchFlow flow(state, computer);
      std::vector<GameState::Selection> seats;
      for (const std::string& id : simulator.draw_lineup(PLAYERS, seed)) seats.push_back({id, !seats.empty()});
      if (!flow.start(seats, seed)) continue;
      const testing::ScriptedPlayer script(seed);
      while (state.round_number() <= ROUNDS && script.play(flow, 1) == 1) {
      }
      if (state.round_number() <= ROUNDS) continue;
      match.journal = flow.journal();
      match.journal.account = "g-bench";
      match.rounds = state.round_number() - 1;
      break;
    }
    return match;
  }();
  return found;
}

void BM_ReplayJournal30Rounds(benchmark::State& state) {
  const LongMatch& match = long_match();
  if (match.journal.entries.empty()) {
    state.SkipWithError("no scripted match lasted 30 rounds");
    return;
  }
  const testing::QuietLog quiet;
  for (auto _ : state) {
    GameState rebuilt;
    rebuilt.use_roster(match.roster);
    AIPlayer computer(1);
    MatchFlow flow(rebuilt, computer);
    const std::string refusal = MatchReplayer::replay(flow, match.journal);
    if (!refusal.empty()) state.SkipWithError(refusal.c_str());
    benchmark::DoNotOptimize(flow.digest());
  }
  state.counters["decisions"] = static_cast<double>(match.journal.entries.size());
  state.counters["rounds"] = match.rounds;
}

// What a resume reads before it replays: the journal's text, parsed.
void BM_ReadJournal30Rounds(benchmark::State& state) {
  const std::string text = long_match().journal.to_text();
  for (auto _ : state) {
    const MatchJournal::ReadResult read = MatchJournal::read(text);
    if (!read.journal) {
      state.SkipWithError(read.refusal.c_str());
      break;
    }
    benchmark::DoNotOptimize(read.journal->entries.size());
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}

BENCHMARK(BM_ReplayJournal30Rounds)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadJournal30Rounds)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace quillon
