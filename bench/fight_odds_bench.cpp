// The odds of a previewed fight must arrive while the player looks: a first estimate of
// 500 fights within one frame's 4 ms of work, and the settled 2,000 within a quarter of a
// second. The hardest case: both fighters hold two wild cards and a sleeve card, the
// searches the computer's play leans on most, and one of them has the Dead Man's Hand.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "ai/fight_odds.hpp"
#include "core/rules/character.hpp"
#include "core/rules/hex_tile.hpp"

namespace quillon {
namespace {

Character make_fighter(const std::string& id, const std::string& signature, bool computer) {
  Character fighter = Character::from_dict(
      {{"id", id}, {"signature", signature}, {"stats", {{"attack", 3}, {"shields", 2}, {"health", 3}}}});
  fighter.set_steered_by_computer(computer);
  fighter.start_with_hand({"wild", "wild", "huckleberry"});
  return fighter;
}

void run_odds(benchmark::State& state, int samples) {
  const Character player = make_fighter("bill", "dead_mans_hand", false);
  const Character opponent = make_fighter("bill_too", "", true);
  HexTile fortress;
  fortress.landmark = Landmark::FORTRESS;
  FightOdds::Fight fight;
  fight.attacker = &player;
  fight.defender = &opponent;
  fight.defender_tile = &fortress;
  fight.player = &player;
  fight.knowledge = FightOdds::Knowledge::HANDS_SHOWN;
  std::uint64_t seed = 1;
  double played = 0;
  for (auto _ : state) {
    FightOdds odds(fight, seed++);
    played += odds.step(samples).samples;
  }
  state.counters["fights"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
}

// The settled estimate.
void BM_FightOdds(benchmark::State& state) { run_odds(state, FightOdds::SAMPLE_LIMIT); }
BENCHMARK(BM_FightOdds)->Unit(benchmark::kMillisecond);

// The first estimate a screen shows.
void BM_FightOddsFirstEstimate(benchmark::State& state) {
  run_odds(state, FightOdds::SETTLE_MINIMUM);
}
BENCHMARK(BM_FightOddsFirstEstimate)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillon
