// How long a whole computer-only match takes, set-up to victory: the simulator and the
// balance report play thousands of them, and a watched match must never make the
// computer's turns the slow part of a frame.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "ai/match_simulator.hpp"
#include "core/rules/roster.hpp"

namespace quillon {
namespace {

// Each iteration plays the next match of one seeded run, so the figure is the typical
// match of a balance report rather than one lucky board.
void play_matches(benchmark::State& state, int players) {
  Roster roster;
  if (!roster.load()) {
    state.SkipWithError("the roster could not be loaded");
    return;
  }
  MatchSimulator simulator(roster);
  int index = 0;
  long long rounds = 0;
  long long faults = 0;
  for (auto _ : state) {
    const std::uint64_t seed = MatchSimulator::match_seed(1, index++);
    const MatchRecord record = simulator.play(simulator.draw_lineup(players, seed), seed);
    rounds += record.rounds;
    faults += record.fault ? 1 : 0;
    benchmark::DoNotOptimize(record.winner.data());
  }
  state.counters["rounds"] = benchmark::Counter(static_cast<double>(rounds), benchmark::Counter::kAvgIterations);
  state.counters["faults"] = benchmark::Counter(static_cast<double>(faults));
}

void BM_AiMatch4(benchmark::State& state) { play_matches(state, 4); }
void BM_AiMatch6(benchmark::State& state) { play_matches(state, 6); }

BENCHMARK(BM_AiMatch4)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_AiMatch6)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace quillon
