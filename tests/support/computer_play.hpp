#pragma once
// The computer's fight play, shared by every fight and match of the tests: it keeps no
// state, so one instance serves them all.

#include "ai/computer_fight_chooser.hpp"

namespace quillon::testing {

inline ComputerFightChooser& computer_play() {
  static ComputerFightChooser chooser;
  return chooser;
}

}  // namespace quillon::testing
