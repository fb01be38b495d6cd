#pragma once
// Who answers an engagement's two questions for a computer-steered character: whether a
// defender holding right of refusal refuses the fight, and whether a ring holder hands the
// ring over before it. The computer's answers are one implementation
// (ComputerEngagementChooser); the player answers through the match's resolve_* operations.

namespace quillon {

class Character;
class GameState;

class EngagementChooser {
 public:
  virtual ~EngagementChooser() = default;

  // Asked only of a defender who holds right_of_refusal.
  virtual bool refuses(const GameState& match, const Character& defender, const Character& attacker) = 0;
  // holder_attacks tells which side of the coming fight the holder is on.
  virtual bool gives_up_ring(const GameState& match, const Character& holder, const Character& opponent,
                             bool holder_attacks) = 0;
};

}  // namespace quillon
