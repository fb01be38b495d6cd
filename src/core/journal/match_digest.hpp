#pragma once
// A short, stable fingerprint of a match as it stands, so a match rebuilt from its journal
// can be checked against the one that was played, decision by decision. It folds in, in a
// fixed order: the round, the turn slot, the active character, the movement left (to a
// thousandth), whether the active character has moved, whether the match is over and who
// won, whether an engagement waits for an answer, the burning tiles; every character's
// seat, identifier, health, shields, tile, elimination, held turns, credits found, win
// streak, ring, defeat, ford, crossings, hand, deck, spent cards and trail; every tile's
// coordinate, ability, landmark and occupant; the pending fight's phase, community cards,
// draw and burn piles, outcome so far and both sides (holes, wild, revealed and swap marks,
// played cards, pending choices); and where the match's generator (and the computer
// player's, when given) stand. Not the match log, nor anything drawn. The same match gives
// the same digest with every compiler and on every platform.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillon {

class GameState;
class Rng;

class MatchDigest {
 public:
  static std::uint64_t of(const GameState& state, const Rng* computer_rng = nullptr);
  // Sixteen lowercase hexadecimal digits.
  static std::string text(std::uint64_t digest);
  // Exactly the form text() writes; nothing otherwise.
  static std::optional<std::uint64_t> parse(std::string_view text);
};

}  // namespace quillon
