#pragma once
// The computer's answers inside an engagement: it refuses a fight it is outmatched in or
// cannot survive, and a holder hands the ring over only when it attacks, as the ring makes
// its attack worthless. Holds no state, so one instance may serve any number of matches.

#include "core/match/engagement_chooser.hpp"

namespace quillon {

class ComputerEngagementChooser : public EngagementChooser {
 public:
  // At its last point of cushion always; otherwise when the attacker's cards and draws
  // outnumber its own, weighed before a dug-in defender's penalty: the refusal comes first.
  bool refuses(const GameState& match, const Character& defender, const Character& attacker) override;
  bool gives_up_ring(const GameState& match, const Character& holder, const Character& opponent,
                     bool holder_attacks) override;
};

}  // namespace quillon
