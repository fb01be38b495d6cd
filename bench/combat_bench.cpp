// The computer's fight decisions run on the main thread between two frames: its heaviest
// single choice (the sleeve card with two wilds and the whole board out) and a whole fight
// played through by the computer must both stay far below a frame.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ai/computer_fight_chooser.hpp"
#include "core/rules/character.hpp"
#include "core/fight/combat.hpp"
#include "core/rules/hex_tile.hpp"
#include "support/fight_setup.hpp"

namespace quillon {
namespace {

constexpr int FIGHTS = 1024;  // a power of two: the index wraps with a mask

Character make_fighter(const std::string& id, int attack, const std::string& signature) {
  Character fighter = Character::from_dict(
      {{"id", id}, {"signature", signature}, {"stats", {{"attack", attack}, {"shields", 2}, {"health", 4}}}});
  fighter.set_steered_by_computer(true);
  return fighter;
}

// A side's situation when it conjures: two wild hole cards and the full board out.
struct ConjuringFights {
  // attack 3 deals three hole cards, 4 deals four
  explicit ConjuringFights(int attack) {
    for (int i = 0; i < FIGHTS; ++i) {
      attackers.push_back(std::make_unique<Character>(make_fighter("bill", attack, "")));
      defenders.push_back(std::make_unique<Character>(make_fighter("kael", 3, "")));
      auto fight = std::make_unique<Combat>(*attackers.back(), *defenders.back(), nullptr,
                                            static_cast<std::uint64_t>(i) + 1);
      while (fight->phase() != Combat::Phase::POWERUP_WINDOW) fight->advance();
      FightSetup::attacker(*fight).wilds = {0, 1};
      fights.push_back(std::move(fight));
    }
  }
  std::vector<std::unique_ptr<Character>> attackers, defenders;
  std::vector<std::unique_ptr<Combat>> fights;
};

// The argument is the attack stat: 3 deals the conjurer three hole cards, 4 deals four.
void BM_BestSleeveCardTwoWilds(benchmark::State& state) {
  const ConjuringFights all(static_cast<int>(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) {
    const Combat& fight = *all.fights[i++ & (FIGHTS - 1)];
    benchmark::DoNotOptimize(fight.best_sleeve_card(fight.attacker()));
  }
}
BENCHMARK(BM_BestSleeveCardTwoWilds)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);

// Three-card hands from the roster's decks, the heavy searches (sleeve card, rooted, burn,
// recall) among them.
const std::array<std::vector<std::string>, 6> HANDS{{
    {"wild", "huckleberry", "burn_and_turn"},
    {"disarm", "second_wind", "counterpunch"},
    {"mad_hatter", "peek", "total_recall"},
    {"rooted", "burn_and_turn", "keep_your_chin_up"},
    {"pickpocket", "huckleberry", "wild"},
    {"mind_swap", "pickpocket", "burn_and_turn"},
}};

// A fight played out; with `read`, its log written out as well, as a match reads it.
void auto_resolve_fights(benchmark::State& state, bool read) {
  Character attacker = make_fighter("bill", 3, "dead_mans_hand");
  Character defender = make_fighter("kael", 4, "disarm");
  HexTile fortress;
  fortress.landmark = Landmark::FORTRESS;
  ComputerFightChooser computer;
  std::uint64_t seed = 1;
  for (auto _ : state) {
    attacker.reset_for_match();
    defender.reset_for_match();
    attacker.start_with_hand(HANDS[seed % HANDS.size()]);
    defender.start_with_hand(HANDS[(seed / HANDS.size()) % HANDS.size()]);
    Combat fight(attacker, defender, seed % 3 == 0 ? &fortress : nullptr, seed);
    fight.set_computer_chooser(computer);
    benchmark::DoNotOptimize(fight.auto_resolve(computer));
    if (read) benchmark::DoNotOptimize(fight.log_lines().size());
    ++seed;
  }
}

void BM_AutoResolveFight(benchmark::State& state) { auto_resolve_fights(state, false); }
BENCHMARK(BM_AutoResolveFight)->Unit(benchmark::kMicrosecond);

void BM_AutoResolveFightAndLog(benchmark::State& state) { auto_resolve_fights(state, true); }
BENCHMARK(BM_AutoResolveFightAndLog)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quillon
