// How long the largest board takes to generate and to search; both run between frames.

#include <benchmark/benchmark.h>

#include "core/rules/board_generator.hpp"
#include "core/rules/character.hpp"
#include "core/base/log.hpp"

namespace quillon {
namespace {

// The largest board, generated quietly once per benchmark.
struct LargestBoard {
  LargestBoard() {
    Log::set_level(Log::Level::WARN);
    generator.generate(6, 42);
    Log::set_level(Log::Level::INFO);
  }
  BoardGenerator generator;
  const Board& board() const { return generator.board(); }
  const Character walker = Character::from_dict({{"id", "walker"}, {"stats", {{"move", 5}}}});
};

void BM_GenerateBoard6(benchmark::State& state) {
  Log::set_level(Log::Level::WARN);
  std::uint64_t seed = 1;
  for (auto _ : state) {
    BoardGenerator generator;
    benchmark::DoNotOptimize(generator.generate(6, seed++).size());
  }
  Log::set_level(Log::Level::INFO);
}
BENCHMARK(BM_GenerateBoard6);

void BM_ReachableWithSprint(benchmark::State& state) {
  const LargestBoard largest;
  // Six movement points and a sprint: the widest search a turn asks for.
  for (auto _ : state) {
    benchmark::DoNotOptimize(largest.board().reachable({0, 0}, 10.0, largest.walker).size());
  }
}
BENCHMARK(BM_ReachableWithSprint);

void BM_AlternativePaths(benchmark::State& state) {
  const LargestBoard largest;
  const Board& board = largest.board();
  const Character& walker = largest.walker;
  const auto reach = board.reachable({0, 0}, 10.0, walker);
  HexCoord farthest{0, 0};
  for (const auto& entry : reach) {
    if (Hex::distance(entry.coord, {0, 0}) > Hex::distance(farthest, {0, 0})) farthest = entry.coord;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(board.alternative_paths({0, 0}, farthest, 10.0, walker).size());
  }
}
BENCHMARK(BM_AlternativePaths);

}  // namespace
}  // namespace quillon
