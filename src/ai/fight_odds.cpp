/*
 * Estimates the player's chance by playing whole fights with the computer choosing for both sides
 * and counting the wins. The constructor checks the fight and copies what it needs; step and
 * step_within then run play_sample until settled() is true or their allowance is used up. Each
 * sample starts from restored fighters and takes its seeds from its own number, so spreading the
 * work over many calls does not change the result.
 */
#include "ai/fight_odds.hpp"

#include <algorithm>
#include <cmath>

#include "core/base/format.hpp"
#include "core/base/rng.hpp"
#include "core/fight/combat_side.hpp"

namespace quillon {

namespace {

// Each fight n draws from two seeds of its own: the deck's and the hidden hand's.
std::uint64_t seed_for(std::uint64_t base, std::uint64_t n, std::uint64_t part) {
  // Fight 0 uses 1 and 2, fight 1 uses 3 and 4, so no two draws share a number.
  const std::uint64_t seed = Rng::mix_seed(base, 2 * n + part + 1);
  // Seed 0 would ask the generator for a fresh seed, and the estimate would no longer repeat.
  return seed == 0 ? 1 : seed;
}

}  // namespace

double FightOdds::Estimate::chance() const {
  return samples > 0 ? static_cast<double>(wins) / samples : 0.0;
}

double FightOdds::Estimate::standard_error() const {
  if (samples <= 0) return 0.0;
  const double p = chance();
  // 50 wins in 100 give sqrt(0.25 / 100) = 0.05. A run of nothing but wins or losses gives 0,
  // which is why settled() also asks for a minimum of samples.
  return std::sqrt(p * (1.0 - p) / samples);
}

int FightOdds::Estimate::percent() const { return static_cast<int>(std::lround(100.0 * chance())); }

std::string FightOdds::Estimate::text() const {
  if (samples <= 0) return {};
  return format("Win about %d %%", percent());
}

std::chrono::nanoseconds FightOdds::steady_now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
}

FightOdds::FightOdds(const Fight& fight, std::uint64_t seed) : seed_(seed) {
  // A fight turned down here stays invalid: settled() is true at once, no sample is played and
  // text() stays empty.
  if (fight.attacker == nullptr || fight.defender == nullptr || fight.attacker == fight.defender ||
      (fight.player != fight.attacker && fight.player != fight.defender)) {
    return;
  }
  valid_ = true;
  player_attacks_ = fight.player == fight.attacker;
  if (fight.defender_tile != nullptr) tile_ = *fight.defender_tile;
  if (fight.allowances) {
    allowances_ = *fight.allowances;
  } else {
    const bool hands_over = fight.ring_handed_over && fight.attacker->has_ring();
    allowances_ = Combat::allowances(hands_over ? fight.attacker->attack_allowance_without_ring()
                                                : fight.attacker->attack_allowance(),
                                     *fight.defender, fight.defender_tile);
  }
  originals_[0] = fight.attacker->stand_in();
  originals_[1] = fight.defender->stand_in();
  fighters_[0] = fight.attacker->stand_in();
  fighters_[1] = fight.defender->stand_in();

  const Character& opponent = player_attacks_ ? *fight.defender : *fight.attacker;
  if (fight.knowledge == Knowledge::HAND_HIDDEN) {
    hidden_count_ = opponent.hand().size();
    hidden_pool_ = opponent.hand();
    hidden_pool_.insert(hidden_pool_.end(), opponent.powerup_deck().begin(),
                        opponent.powerup_deck().end());
    // In an order of its own, so that only what the player knows decides the draws.
    std::sort(hidden_pool_.begin(), hidden_pool_.end());
  }
}

bool FightOdds::settled() const {
  if (!valid_) return true;
  if (estimate_.samples >= SAMPLE_LIMIT) return true;
  return estimate_.samples >= SETTLE_MINIMUM && estimate_.standard_error() < SETTLED_ERROR;
}

const FightOdds::Estimate& FightOdds::step(int samples) {
  for (int i = 0; i < samples && !settled(); ++i) {
    const bool won = play_sample(static_cast<std::uint64_t>(estimate_.samples));
    ++estimate_.samples;
    if (won) ++estimate_.wins;
  }
  return estimate_;
}

const FightOdds::Estimate& FightOdds::step_within(std::chrono::nanoseconds budget,
                                                  const Clock& clock) {
  const std::chrono::nanoseconds start = clock();
  while (!settled() && clock() - start < budget) step(1);
  return estimate_;
}

void FightOdds::draw_hidden_hand_(std::uint64_t n) {
  Character& opponent = fighters_[player_attacks_ ? 1 : 0];
  if (hidden_count_ == 0 || hidden_pool_.empty()) return;
  // Which of the cards it could hold it does hold, and in what order it will play them.
  Rng rng(seed_for(seed_, n, 1));
  std::vector<std::string> pool = hidden_pool_;
  const std::size_t count = std::min(hidden_count_, pool.size());
  // A shuffle stopped after count places: each takes a card from those not yet placed, itself
  // included, so no entry is dealt twice.
  for (std::size_t i = 0; i < count; ++i) {
    const auto j = static_cast<std::size_t>(
        rng.randi_range(static_cast<std::int64_t>(i), static_cast<std::int64_t>(pool.size()) - 1));
    std::swap(pool[i], pool[j]);
  }
  pool.resize(count);
  opponent.start_with_hand(std::move(pool));
}

bool FightOdds::play_sample(std::uint64_t n) {
  if (!valid_) return false;
  fighters_[0].restore_fight_state(originals_[0]);
  fighters_[1].restore_fight_state(originals_[1]);
  // Follows the restore, so that nothing restored can replace the drawn hand.
  draw_hidden_hand_(n);

  Combat fight(fighters_[0], fighters_[1], tile_ ? &*tile_ : nullptr, seed_for(seed_, n, 0),
               allowances_);
  fight.set_chooser(fight.attacker(), &chooser_);
  fight.set_chooser(fight.defender(), &chooser_);
  const CombatSide& player = player_attacks_ ? fight.attacker() : fight.defender();
  const CombatSide& opponent = fight.other_side(player);
  while (!fight.is_complete()) {
    if (fight.is_draw_phase()) {
      for (const CombatSide* side : {&player, &opponent}) {
        if (side->draws_remaining <= 0) continue;
        const std::vector<int> positions = chooser_.discards(fight, *side);
        if (!positions.empty()) fight.submit_discards(*side, positions);
      }
    } else if (fight.phase() == Combat::Phase::POWERUP_WINDOW) {
      for (const CombatSide* side : {&player, &opponent}) {
        for (const std::string& card : chooser_.powerups(fight, *side)) fight.use_powerup(*side, card);
      }
    }
    // Runs on each pass, also in phases where nobody has a choice, to carry the fight towards its
    // end.
    fight.advance();
  }
  // Any result other than a win for the player's side counts against the chance.
  return fight.winner() == &player;
}

}  // namespace quillon
