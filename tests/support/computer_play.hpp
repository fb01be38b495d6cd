#pragma once
// The computer's play, shared by every fight and match of the tests: its fight choices and
// its answers inside an engagement. Neither keeps state, so one instance serves them all.

#include "ai/computer_engagement_chooser.hpp"
#include "ai/computer_fight_chooser.hpp"
#include "core/match/game_state.hpp"

namespace quillon::testing {

inline ComputerFightChooser& computer_play() {
  static ComputerFightChooser chooser;
  return chooser;
}

inline ComputerEngagementChooser& computer_answers() {
  static ComputerEngagementChooser chooser;
  return chooser;
}

// The computer decides for its own characters in this match, as the match screen lets it.
inline void let_computer_decide(GameState& state) {
  state.set_computer_chooser(computer_play());
  state.set_engagement_chooser(computer_answers());
}

}  // namespace quillon::testing
