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

}  // namespace quillon
