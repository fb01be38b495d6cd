#pragma once
// Stages one moment of a match for the showcases that picture it (`quillon shot`): the
// match's own characters to arrange, and a jump to a later round. Play never uses it, and
// a screen that plays a match has no business including it.

#include "core/match/game_state.hpp"

namespace quillon {

class MatchScenario {
 public:
  explicit MatchScenario(GameState& state) : state_(state) {}

  // The match's own character behind a view's const one; none when it is not of this match.
  Character* character(const Character& character) { return state_.own_(character); }
  void jump_to_round(int round) { state_.round_number_ = round; }
  // Sets a character down on a free tile at once, as if it had walked there unseen.
  bool place(const Character& character, HexCoord tile) {
    Character* own = state_.own_(character);
    return own != nullptr && state_.place(*own, tile);
  }

 private:
  GameState& state_;
};

}  // namespace quillon
