#pragma once
// Stages one moment of a match for the showcases that picture it (`quillon shot`): the
// match's own characters to arrange, a jump to a later round and a fight set waiting. Play
// never uses it, and a screen that plays a match has no business including it.

#include <cstdint>
#include <memory>

#include "core/fight/combat.hpp"
#include "core/match/game_state.hpp"

namespace quillon {

class MatchScenario {
 public:
  explicit MatchScenario(GameState& state) : state_(state) {}

  // The match's own character behind a view's const one; none when it is not of this match.
  Character* character(const Character& character) { return state_.own_(character); }
  void jump_to_round(int round) { state_.round_number_ = round; }
  // A fight between two of the match's characters dealt from `seed`, waiting as one the
  // match began would; it replaces any fight that waited.
  Combat& start_fight(const Character& attacker, const Character& defender, std::uint64_t seed) {
    Character& a = *character(attacker);
    Character& d = *character(defender);
    state_.pending_combat_ = std::make_unique<Combat>(a, d, state_.board_.get_tile(d.coord()), seed);
    if (state_.computer_chooser_ != nullptr) state_.pending_combat_->set_computer_chooser(*state_.computer_chooser_);
    return *state_.pending_combat_;
  }
  // Sets a character down on a free tile at once, as if it had walked there unseen.
  bool place(const Character& character, HexCoord tile) {
    Character* own = state_.own_(character);
    return own != nullptr && state_.place(*own, tile);
  }

 private:
  GameState& state_;
};

}  // namespace quillon
