#pragma once
// Why a showdown went the way it did, as the short sentence the result's hand breakdown
// shows: which category beat which, or, between hands of one category, what decided it
// (the higher pair, the kicker, the highest card of the flush...). No state.

#include <string>

namespace quillon {

class Combat;

class HandComparison {
 public:
  // For the winning and the losing score of a showdown. Equal hands are settled by the
  // tie rule, and the sentence says so. Empty when either score is no hand.
  static std::string decided_by(int winning, int losing);
  // The sentence for a fight's showdown; empty before it is over and after a fold.
  static std::string of(const Combat& fight);
};

}  // namespace quillon
