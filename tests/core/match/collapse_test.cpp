#include "core/match/collapse.hpp"

#include <gtest/gtest.h>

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
  EXPECT_EQ(ring.size(), 18u);
  for (const HexCoord coord : ring) EXPECT_EQ(Hex::distance(coord, {0, 0}), 3);

  const bool large_enough = board.radius() > GameConfig::BOARD_COLLAPSE_MIN_RADIUS;
  EXPECT_FALSE(Collapse::is_due(GameConfig::ROUND_BOARD_COLLAPSE_BEGINS - 1, board));
  EXPECT_EQ(Collapse::is_due(GameConfig::ROUND_BOARD_COLLAPSE_BEGINS, board), large_enough);

  const Board single = parse_board_picture(".").board;
  EXPECT_TRUE(Collapse::next_ring(single).empty());
}

}  // namespace
}  // namespace quillon::testing
