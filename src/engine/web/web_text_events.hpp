#pragma once
// Text that the page hands the game (a paste, what a phone's keyboard typed into the page's
// text box) goes into SDL's queue as the text events a typed key would make. Owns nothing.

#include <string_view>

namespace quillon {

class WebTextEvents {
 public:
  // One SDL text event holds a short piece; longer text goes in pieces cut between
  // characters, never inside one.
  static void push(std::string_view text);
};

}  // namespace quillon
