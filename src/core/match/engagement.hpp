#pragma once
// The engagement: the short fixed sequence between a move that brings an enemy in range
// and the fight, in which the defender may refuse, a ring holder may hand the ring over
// and the defender may stand down. The match owns at most one; it points at two of the
// match's characters and only ever moves forward through its steps.

namespace quillon {

class Character;

struct Engagement {
  // In the order taken; the first two may stop and wait for the player's answer.
  enum class Step {
    REFUSAL,        // the defender may play right_of_refusal
    RING,           // the ring holder may give the ring up rather than fight for it
    STANDING_DOWN,  // the defender may stand down; otherwise the fight begins
  };

  Character* attacker = nullptr;
  Character* defender = nullptr;
  Step step = Step::REFUSAL;
};

}  // namespace quillon
