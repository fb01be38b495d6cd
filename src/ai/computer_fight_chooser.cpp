/*
 * Leaves the close judgements to HandEvaluator and to the fight's own queries. The overrides only
 * answer, on a fight they cannot change, while swap and play_powerups carry out those same answers
 * at once, so both ways of asking lead to the same play.
 */
#include "ai/computer_fight_chooser.hpp"

#include "core/fight/combat.hpp"
#include "core/fight/combat_side.hpp"
#include "core/poker/hand_evaluator.hpp"
#include "core/rules/character.hpp"

namespace quillon {

std::vector<int> ComputerFightChooser::discards(const Combat& fight, const CombatSide& side) {
  if (side.draws_remaining <= 0) return {};
  return HandEvaluator::suggest_discards(side.hole, fight.community(), side.draws_remaining);
}

bool ComputerFightChooser::folds(const Combat& fight, const CombatSide& side) {
  if (!fight.can_fold(side)) return false;
  const Character& fighter = *side.character;
  // Without a card to pay with, a fold costs the hit anyway.
  if (fighter.hand().empty()) return false;
  if (fighter.shields() > 0) return false;
  // Community cards count too: a pair lying there lifts the hand above a high card, so a fighter
  // with 2 health stays in, while one with 1 health still folds.
  std::vector<int> pool = side.hole;
  pool.insert(pool.end(), fight.community().begin(), fight.community().end());
  const auto category = HandEvaluator::category_of(HandEvaluator::best_score(pool));
  if (category > HandEvaluator::Category::PAIR) return false;
  if (fighter.health() <= 1) return true;
  return category == HandEvaluator::Category::HIGH_CARD;
}

std::vector<std::string> ComputerFightChooser::powerups(const Combat&, const CombatSide& side) {
  return side.character->hand();
}

int ComputerFightChooser::pickpocket_choice(const Combat& fight, const CombatSide& side) {
  return fight.best_pickpocket_index(side);
}

int ComputerFightChooser::burn_choice(const Combat& fight, const CombatSide& side) {
  return fight.best_burn_index(side);
}

int ComputerFightChooser::rooted_choice(const Combat& fight, const CombatSide& side) {
  return fight.best_rooted_index(side);
}

bool ComputerFightChooser::takes_hand_swap(const Combat& fight, const CombatSide& side) {
  return fight.would_gain_from_swap(side);
}

bool ComputerFightChooser::plays_recall(const Combat& fight, const CombatSide& side) {
  return fight.would_gain_from_recall(side);
}

std::vector<int> ComputerFightChooser::swap(Combat& fight, const CombatSide& side) {
  const std::vector<int> positions = discards(fight, side);
  if (positions.empty()) return {};
  return fight.submit_discards(side, positions);
}

std::vector<std::string> ComputerFightChooser::play_powerups(Combat& fight, const CombatSide& side) {
  std::vector<std::string> signatures;
  // The list is returned by value, so the loop is not disturbed if playing a card takes it out of
  // the hand.
  for (const std::string& card : powerups(fight, side)) {
    // The play must stand first in the condition. With the signature test in front, the other
    // cards would never be played.
    if (fight.use_powerup(side, card) && card == side.character->signature()) {
      signatures.push_back(card);
    }
  }
  return signatures;
}

}  // namespace quillon
