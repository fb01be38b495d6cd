#include "core/match/collapse.hpp"

#include <algorithm>

#include "core/hex/hex.hpp"
#include "core/rules/board.hpp"
#include "core/rules/game_config.hpp"

namespace quillon {

bool Collapse::is_due(int round_number, const Board& board) {
  return round_number >= GameConfig::ROUND_BOARD_COLLAPSE_BEGINS &&
         board.radius() > GameConfig::BOARD_COLLAPSE_MIN_RADIUS;
}

std::set<HexCoord> Collapse::next_ring(const Board& board) {
  int outermost = 0;
  for (const auto& tile : board.tiles()) outermost = std::max(outermost, Hex::distance(tile.coord, {0, 0}));
  std::set<HexCoord> doomed;
  if (outermost == 0) return doomed;
  for (const auto& tile : board.tiles()) {
    if (Hex::distance(tile.coord, {0, 0}) == outermost) doomed.insert(tile.coord);
  }
  return doomed;
}

std::map<HexCoord, int> Collapse::forecast(int round_number, const Board& board, int rounds) {
  std::map<HexCoord, int> falling;
  // Told from the round before the first fall, never earlier.
  if (!is_due(round_number + 1, board)) return falling;
  // Ring by ring from the edge, one a round while the board is above its smallest size.
  for (int left = 1, ring = board.radius(); left <= rounds && ring > GameConfig::BOARD_COLLAPSE_MIN_RADIUS; ++left) {
    for (const auto& tile : board.tiles()) {
      if (Hex::distance(tile.coord, {0, 0}) == ring) falling[tile.coord] = left;
    }
    --ring;
  }
  return falling;
}

}  // namespace quillon
