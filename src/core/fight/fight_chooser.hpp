#pragma once
// Who decides for one side of a fight. The fight asks it when that side has a choice to
// make: inside the play that opened a pending choice, and in each phase when the fight is
// played out. The computer's play is one implementation (ComputerFightChooser); a side
// with none, the player's, answers later through the fight's choose_* operations.

#include <string>
#include <vector>

namespace quillon {

class Combat;
class CombatSide;

class FightChooser {
 public:
  virtual ~FightChooser() = default;

  // Played out: the hole positions to swap in a draw phase (empty to stand pat), whether
  // to fold as the powerup window opens, and the powerups to try in it, in order.
  virtual std::vector<int> discards(const Combat& fight, const CombatSide& side) = 0;
  virtual bool folds(const Combat& fight, const CombatSide& side) = 0;
  virtual std::vector<std::string> powerups(const Combat& fight, const CombatSide& side) = 0;

  // Pending choices, as the matching choose_* operation takes them. CombatSide::NONE
  // leaves the choice open; the showdown settles it if nobody does.
  virtual int pickpocket_choice(const Combat& fight, const CombatSide& side) = 0;
  virtual int burn_choice(const Combat& fight, const CombatSide& side) = 0;
  virtual int rooted_choice(const Combat& fight, const CombatSide& side) = 0;
  // Whether the hand swap a mad hatter offers is taken at once.
  virtual bool takes_hand_swap(const Combat& fight, const CombatSide& side) = 0;
  // Whether total recall is played when it could be; false refuses it and keeps the card.
  virtual bool plays_recall(const Combat& fight, const CombatSide& side) = 0;
};

}  // namespace quillon
