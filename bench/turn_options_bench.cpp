// What asking the turn costs the match screen: the options of a turn (reachable tiles and
// the threat tint), and a route's preview, which walks the route on a copy of the match.
// Both are asked on a tap, so each must stay far below a frame.

#include <benchmark/benchmark.h>

#include "core/match/game_state.hpp"
#include "core/match/turn_options.hpp"
#include "core/rules/character.hpp"

namespace quillon {
namespace {

// A six-character match at its first turn, and the longest cheapest route its mover has.
struct Position {
  GameState match;
  TurnOptions::Route route;
  bool ready = false;

  Position() {
    const std::vector<GameState::Selection> seats{{"wild_bill", false}, {"alice", true},  {"old_growth", true},
                                                  {"nyx_9", true},      {"malone", true}, {"fabe", true}};
    if (!match.start_match(seats, 11)) return;
    const TurnOptions options(match);
    for (const ReachMap::Entry& entry : options.reachable()) {
      for (TurnOptions::Route& found : options.routes_to(entry.coord)) {
        if (found.tiles.size() > route.tiles.size()) route = std::move(found);
      }
    }
    ready = route.tiles.size() >= 2;
  }
};

void BM_TurnOptions(benchmark::State& state) {
  Position position;
  if (!position.ready) {
    state.SkipWithError("the match could not start");
    return;
  }
  for (auto _ : state) {
    const TurnOptions options(position.match);
    benchmark::DoNotOptimize(options.threat_tiles().size());
  }
}

void BM_RoutePreview(benchmark::State& state) {
  Position position;
  if (!position.ready) {
    state.SkipWithError("the match could not start");
    return;
  }
  const TurnOptions options(position.match);
  for (auto _ : state) {
    const RoutePreview preview = options.preview(position.route);
    benchmark::DoNotOptimize(preview.effects().size());
  }
  state.counters["steps"] = static_cast<double>(position.route.tiles.size() - 1);
}

BENCHMARK(BM_TurnOptions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoutePreview)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quillon
