// The collapse ends on the tiles within its last radius of the centre; walls must never
// split them, or the last sides could be shut apart for ever.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/rules/board_generator.hpp"
#include "core/rules/game_config.hpp"
#include "core/hex/hex.hpp"

namespace quillon {
namespace {

constexpr HexCoord CENTRE{0, 0};

// The final tiles reachable from the centre without crossing a wall or leaving them.
std::size_t final_region_size(const Board& board) {
  std::set<HexCoord> seen{CENTRE};
  std::vector<HexCoord> stack{CENTRE};
  while (!stack.empty()) {
    const HexCoord at = stack.back();
    stack.pop_back();
    for (int direction = 0; direction < Hex::SIDES; ++direction) {
      const HexCoord next = Hex::neighbor(at, direction);
      if (!board.has(next) || Hex::distance(next, CENTRE) > GameConfig::BOARD_COLLAPSE_MIN_RADIUS ||
          seen.count(next) != 0 || board.edge_terrain(at, direction) == Terrain::Kind::WALLS) {
        continue;
      }
      seen.insert(next);
      stack.push_back(next);
    }
  }
  return seen.size();
}

TEST(BoardFinalRegion, EveryBoardKeepsItsLastNineteenTilesConnected) {
  const auto wanted = static_cast<std::size_t>(
      GameConfig::tile_count_for_radius(GameConfig::BOARD_COLLAPSE_MIN_RADIUS));
  for (int players = 2; players <= 6; ++players) {
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
      BoardGenerator generator;
      const Board board = generator.generate(players, seed);
      ASSERT_EQ(final_region_size(board), wanted) << players << " characters, seed " << seed;
      ASSERT_EQ(board.connected_region(CENTRE, true).size(), static_cast<std::size_t>(board.size()));
    }
  }
}

TEST(BoardFinalRegion, TheBoardsOfMatchesThatNeverEndedAreMended) {
  // Each of these boards had walls around a tile or two of its last 19.
  const std::pair<int, std::uint64_t> cases[] = {
      {4, 9802309848197950493ull}, {4, 4018823182297276358ull}, {4, 17067650511803568291ull},
      {5, 9067770561115061095ull}, {6, 637664729272402508ull},  {6, 16355161986700379864ull},
  };
  for (const auto& [players, seed] : cases) {
    BoardGenerator generator;
    EXPECT_EQ(final_region_size(generator.generate(players, seed)), 19u)
        << players << " characters, seed " << seed;
  }
}

}  // namespace
}  // namespace quillon
