/*
 * Checks which tiles fall, from which round, and what the forecast says about them beforehand.
 * Rounds and radii are derived from the configured first round and smallest radius, so the cases
 * follow a change of either. Where a collapse is due next, the forecast must agree tile by tile
 * with the ring that is taken.
 */
#include "core/match/collapse.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "core/hex/hex.hpp"
#include "core/rules/game_config.hpp"
#include "support/board_picture.hpp"

namespace quillon::testing {
namespace {

TEST(Collapse, TheOutermostRingFallsFromTheCollapseRoundWhileTheBoardIsLargeEnough) {
  const Board board = parse_board_picture(R"(
      .  .  .  .
    .  .  .  .  .
   .  .  .  .  .  .
  .  .  .  .  .  .  .
   .  .  .  .  .  .
    .  .  .  .  .
      .  .  .  .
)").board;
  const std::set<HexCoord> ring = Collapse::next_ring(board);
  // A ring at distance r has 6 * r tiles, so the rim of this radius 3 board has 18.
  EXPECT_EQ(ring.size(), 18u);
  for (const HexCoord coord : ring) EXPECT_EQ(Hex::distance(coord, {0, 0}), 3);

  // Being due takes both the round and a board above the smallest radius, so the expected answer
  // is worked out from the configuration.
  const bool large_enough = board.radius() > GameConfig::BOARD_COLLAPSE_MIN_RADIUS;
  EXPECT_FALSE(Collapse::is_due(GameConfig::ROUND_BOARD_COLLAPSE_BEGINS - 1, board));
  EXPECT_EQ(Collapse::is_due(GameConfig::ROUND_BOARD_COLLAPSE_BEGINS, board), large_enough);

  // A lone tile has no ring around it, so there is nothing to take.
  const Board single = parse_board_picture(".").board;
  EXPECT_TRUE(Collapse::next_ring(single).empty());
}

// The forecast names the rings that fall next, one a round, with the round starts left.
TEST(Collapse, TheForecastNamesTheRingsThatFallNextAndWhen) {
  constexpr int FIRST = GameConfig::ROUND_BOARD_COLLAPSE_BEGINS;
  constexpr int SMALLEST = GameConfig::BOARD_COLLAPSE_MIN_RADIUS;
  struct Case {
    const char* name;
    int radius;
    int round;
    std::map<int, int> rounds_left_by_ring;  // ring (distance from the centre) to rounds left
  };
  // A forecast reaches two round starts ahead and stops at the smallest board, hence one ring when
  // only one is left to lose and none two rounds before the first fall.
  const std::vector<Case> cases{
      {"two rounds before the first", SMALLEST + 2, FIRST - 2, {}},
      {"the round before the first", SMALLEST + 2, FIRST - 1, {{SMALLEST + 2, 1}, {SMALLEST + 1, 2}}},
      {"under way", SMALLEST + 2, FIRST + 3, {{SMALLEST + 2, 1}, {SMALLEST + 1, 2}}},
      {"one ring above the smallest", SMALLEST + 1, FIRST + 3, {{SMALLEST + 1, 1}}},
      {"at the smallest", SMALLEST, FIRST + 3, {}},
  };
  for (const Case& c : cases) {
    const Board board(c.radius);
    const std::map<HexCoord, int> forecast = Collapse::forecast(c.round, board);
    std::map<int, int> found;
    std::size_t tiles = 0;
    for (const auto& [coord, left] : forecast) {
      const int ring = Hex::distance(coord, {0, 0});
      // All tiles of one ring must carry the same number, otherwise the map by ring would hide the
      // difference.
      EXPECT_TRUE(!found.count(ring) || found[ring] == left) << c.name;
      found[ring] = left;
      ++tiles;
    }
    EXPECT_EQ(found, c.rounds_left_by_ring) << c.name;
    std::size_t expected = 0;
    // The map by ring cannot show a missing tile, so the tiles are counted too: rings 4 and 3, for
    // example, would need 24 + 18 = 42.
    for (const auto& [ring, left] : c.rounds_left_by_ring) expected += 6u * static_cast<std::size_t>(ring);
    EXPECT_EQ(tiles, expected) << c.name;
    // What falls in one round is what the collapse takes.
    if (Collapse::is_due(c.round + 1, board)) {
      std::set<HexCoord> next;
      for (const auto& [coord, left] : forecast) {
        if (left == 1) next.insert(coord);
      }
      EXPECT_EQ(next, Collapse::next_ring(board)) << c.name;
    }
  }
}

}  // namespace
}  // namespace quillon::testing
