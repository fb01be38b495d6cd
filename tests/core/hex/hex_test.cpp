/*
 * Pins down the geometry of the hex grid: distances, the order in which tiles are listed,
 * directions, and the conversion to screen points and back. The order of a list is part of what is
 * checked, so the same tiles in another sequence fail. Small cases are written out by hand, and
 * loops then test the general rule over larger areas.
 */
#include "core/hex/hex.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace quillon {
namespace {

using Coords = std::vector<HexCoord>;

TEST(Hex, DistanceIsZeroToItselfSymmetricAndCountsTiles) {
  EXPECT_EQ(Hex::distance({0, 0}, {2, -1}), 2);
  for (HexCoord a : Hex::spiral({0, 0}, 3)) {
    EXPECT_EQ(Hex::distance(a, a), 0);
    for (HexCoord b : Hex::spiral({1, -1}, 2)) EXPECT_EQ(Hex::distance(a, b), Hex::distance(b, a));
  }
}

TEST(Hex, SpiralIsAQMajorScan) {
  // The first coordinate rises slowest and the second runs inside it, so the centre comes fourth
  // of the seven tiles.
  EXPECT_EQ(Hex::spiral({0, 0}, 1),
            (Coords{{-1, 0}, {-1, 1}, {0, -1}, {0, 0}, {0, 1}, {1, -1}, {1, 0}}));
  EXPECT_EQ(Hex::spiral({3, 4}, 0), (Coords{{3, 4}}));
  for (int radius = 0; radius <= 8; ++radius) {
    // Ring k adds 6k tiles to the centre: radius 2 gives 1 + 6 + 12 = 19, the same as 3*4 + 3*2 +
    // 1.
    EXPECT_EQ(static_cast<int>(Hex::spiral({0, 0}, radius).size()), 3 * radius * radius + 3 * radius + 1);
  }
}

TEST(Hex, RingStartsSouthWestAndWalksNorthFirst) {
  EXPECT_EQ(Hex::ring({0, 0}, 1), (Coords{{-1, 1}, {-1, 0}, {0, -1}, {1, -1}, {1, 0}, {0, 1}}));
  EXPECT_EQ(Hex::ring({2, 2}, 0), (Coords{{2, 2}}));
  for (HexCoord coord : Hex::ring({1, 1}, 3)) EXPECT_EQ(Hex::distance(coord, {1, 1}), 3);
  // Six sides of three tiles each; a corner counted twice would show up here.
  EXPECT_EQ(Hex::ring({1, 1}, 3).size(), 18u);
}

TEST(Hex, DirectionsAndNeighbours) {
  // Only an adjacent tile has a direction. This one lies two steps away, so the answer is -1.
  EXPECT_EQ(Hex::direction_to({0, 0}, {2, 0}), -1);
  EXPECT_EQ(Hex::direction_to({0, 0}, {0, -1}), Hex::N);
  for (int direction = 0; direction < Hex::SIDES; ++direction) {
    const HexCoord next = Hex::neighbor({2, -3}, direction);
    EXPECT_EQ(Hex::direction_to({2, -3}, next), direction);
    // Stepping out and back over the opposite edge must return to the start, which ties the
    // numbering of directions to that of edges.
    EXPECT_EQ(Hex::neighbor(next, Hex::opposite_edge(direction)), (HexCoord{2, -3}));
    EXPECT_EQ(Hex::neighbors({2, -3})[static_cast<std::size_t>(direction)], next);
  }
}

TEST(Hex, NorthIsUpTheScreenAndPixelsRoundTrip) {
  const ScreenPoint north = Hex::to_pixel({0, -1}, 1.0);
  EXPECT_DOUBLE_EQ(north.x, 0.0);
  EXPECT_DOUBLE_EQ(north.y, -Hex::SQRT3);
  for (double size : {1.0, 37.5, 120.0}) {
    for (HexCoord coord : Hex::spiral({0, 0}, 8)) {
      EXPECT_EQ(Hex::from_pixel(Hex::to_pixel(coord, size), size), coord);
    }
  }
}

TEST(Hex, CornersRunClockwiseAndTheNorthEdgeIsOnTop) {
  const auto corners = Hex::corners(2.0);
  EXPECT_DOUBLE_EQ(corners[0].x, 2.0);
  EXPECT_GT(corners[1].y, 0.0);  // lower right: y grows downward
  EXPECT_LT(corners[4].y, 0.0);
  const ScreenPoint top = Hex::edge_midpoint(Hex::N, 2.0);
  EXPECT_NEAR(top.x, 0.0, 1e-12);
  EXPECT_NEAR(top.y, -2.0 * Hex::SQRT3 / 2.0, 1e-12);
  const ScreenPoint bottom = Hex::edge_midpoint(Hex::S, 2.0);
  EXPECT_NEAR(bottom.y, 2.0 * Hex::SQRT3 / 2.0, 1e-12);
}

TEST(HexCoord, LogFormAndArithmetic) {
  EXPECT_EQ((HexCoord{3, -2}).to_string(), "(3, -2)");
  EXPECT_EQ((HexCoord{1, 2} + HexCoord{3, -4}), (HexCoord{4, -2}));
  EXPECT_EQ((HexCoord{1, 2} - HexCoord{3, -4}), (HexCoord{-2, 6}));
  EXPECT_EQ((HexCoord{1, -2} * 3), (HexCoord{3, -6}));
  // The first coordinate decides the order, so 0 before 1 outweighs 5 against -5.
  EXPECT_LT((HexCoord{0, 5}), (HexCoord{1, -5}));
}

}  // namespace
}  // namespace quillon
