// Must not compile: a screen reads the match and changes it only through its operations.
#include "core/match/game_state.hpp"

void knock_out_first(quillon::GameState& state) { state.characters().front().take_hit(); }
