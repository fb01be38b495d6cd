#pragma once
// Builds a small board from a text picture, so a test shows the position it plays on.
// One line per row r = -R .. R (top to bottom), one token per tile of that row with q
// rising left to right; indentation is free, so a centred picture reads as a hexagon:
//
//       .  .  .
//     .  B  .  .
//   0  .  Q  .  1
//     .  .  .  .
//       .  .  .
//
// A token is "." or any mix of: a digit (the character with that index starts there), an
// ability letter (B boost, Q quicksand, G gold mine, T teleport, L loot, M magnet,
// R ring) and a landmark letter (s sanctuary, f fortress, x crossroads). Every edge is
// GRASS; tests lay other terrain with Board::set_shared_edge.

#include <cassert>
#include <cctype>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/rules/board.hpp"
#include "core/hex/hex_coord.hpp"

namespace quillon::testing {

struct BoardPicture {
  Board board;
  // Character index to its starting tile.
  std::map<int, HexCoord> starts;
};

inline BoardPicture parse_board_picture(std::string_view picture) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines{std::string(picture)};
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::vector<std::string> tokens;
    for (std::string token; words >> token;) tokens.push_back(token);
    if (!tokens.empty()) rows.push_back(tokens);
  }
  assert(rows.size() % 2 == 1 && "a board picture has 2R + 1 rows");
  const int radius = static_cast<int>(rows.size()) / 2;
  BoardPicture result{Board(radius), {}};
  for (int r = -radius; r <= radius; ++r) {
    const auto& tokens = rows[static_cast<std::size_t>(r + radius)];
    const int q_first = std::max(-radius, -r - radius);
    const int q_last = std::min(radius, -r + radius);
    assert(static_cast<int>(tokens.size()) == q_last - q_first + 1 && "row has the wrong tile count");
    for (int q = q_first; q <= q_last; ++q) {
      const HexCoord coord{q, r};
      HexTile* tile = result.board.get_tile(coord);
      for (const char mark : tokens[static_cast<std::size_t>(q - q_first)]) {
        switch (mark) {
          case 'B': tile->ability = TileAbility::BOOST; break;
          case 'Q': tile->ability = TileAbility::QUICKSAND; break;
          case 'G': tile->ability = TileAbility::GOLD_MINE; break;
          case 'T': tile->ability = TileAbility::TELEPORT; break;
          case 'L': tile->ability = TileAbility::LOOT; break;
          case 'M': tile->ability = TileAbility::MAGNET; break;
          case 'R': tile->ability = TileAbility::RING; break;
          case 's': tile->landmark = Landmark::SANCTUARY; break;
          case 'f': tile->landmark = Landmark::FORTRESS; break;
          case 'x': tile->landmark = Landmark::CROSSROADS; break;
          case '.': break;
          default:
            assert(std::isdigit(static_cast<unsigned char>(mark)) && "unknown picture mark");
            result.starts[mark - '0'] = coord;
        }
      }
    }
  }
  return result;
}

}  // namespace quillon::testing
