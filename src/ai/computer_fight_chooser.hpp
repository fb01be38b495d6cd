#pragma once
// The computer's play inside a fight: its swaps, its fold, its powerups and its answers to
// every pending choice. Holds no state, so one instance may serve any number of fights.

#include <string>
#include <vector>

#include "core/fight/fight_chooser.hpp"

namespace quillon {

class ComputerFightChooser : public FightChooser {
 public:
  // The cards that do not play in its face-value best hand, lowest first, as far as its
  // draws go.
  std::vector<int> discards(const Combat& fight, const CombatSide& side) override;
  // Only without shields, with a card to pay the fold and with at best a pair: always
  // on its last point of health, otherwise only on a high card.
  bool folds(const Combat& fight, const CombatSide& side) override;
  // Every card of its hand, in hand order.
  std::vector<std::string> powerups(const Combat& fight, const CombatSide& side) override;
  int pickpocket_choice(const Combat& fight, const CombatSide& side) override;
  int burn_choice(const Combat& fight, const CombatSide& side) override;
  int rooted_choice(const Combat& fight, const CombatSide& side) override;
  bool takes_hand_swap(const Combat& fight, const CombatSide& side) override;
  bool plays_recall(const Combat& fight, const CombatSide& side) override;

  // Makes the swap now: the replacements, or an empty list.
  std::vector<int> swap(Combat& fight, const CombatSide& side);
  // Plays the powerups now: the ids of those played that are the character's signature.
  std::vector<std::string> play_powerups(Combat& fight, const CombatSide& side);
};

}  // namespace quillon
