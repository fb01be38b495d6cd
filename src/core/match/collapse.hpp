#pragma once
// The collapse of the board's edge late in a match: from which round it runs, and which
// tiles fall next. The match carries it out (it drives characters back and raises the
// event); views may ask the same questions to show the edge that is about to go.

#include <map>
#include <set>

#include "core/hex/hex_coord.hpp"

namespace quillon {

class Board;

class Collapse {
 public:
  // True when the round's start takes the outer ring away: from the collapse round on,
  // while the board is larger than its smallest size.
  static bool is_due(int round_number, const Board& board);
  // The outermost ring of tiles still on the board; empty for a board of one tile.
  static std::set<HexCoord> next_ring(const Board& board);
  // The tiles that fall within `rounds` rounds of the round under way, each with how many
  // round starts are left before it goes (1: at the start of the next round); empty but in
  // a round whose next start takes a ring away.
  static std::map<HexCoord, int> forecast(int round_number, const Board& board, int rounds = 2);
};

}  // namespace quillon
