#pragma once
// The text of a movement cost, shared by the board's labels, the match screen's status
// and hover lines and the rules screen, so that a cost reads the same everywhere. Kept
// apart from the board view so that screens without a board need not include it.

#include <string>

namespace quillon {

// A whole cost without decimals ("3"); any other with two decimals and trailing zeros
// removed ("1.5", "0.75"). An infinite cost (no route) is "∞".
std::string format_cost(double cost);

}  // namespace quillon
