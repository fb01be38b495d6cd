#pragma once
// Hex geometry for flat-topped hexes in axial coordinates: directions N to NW
// (clockwise, N straight up the screen), distances, scan orders and screen positions.
// Pure functions only.

#include <array>
#include <string_view>
#include <vector>

#include "core/hex/hex_coord.hpp"
#include "core/hex/screen_point.hpp"

namespace quillon {

class Hex {
 public:
  static constexpr int N = 0;
  static constexpr int NE = 1;
  static constexpr int SE = 2;
  static constexpr int S = 3;
  static constexpr int SW = 4;
  static constexpr int NW = 5;
  static constexpr int SIDES = 6;
  static constexpr double SQRT3 = 1.7320508075688772;

  static constexpr std::array<HexCoord, SIDES> DIRECTIONS{
      {{0, -1}, {1, -1}, {1, 0}, {0, 1}, {-1, 1}, {-1, 0}}};
  static constexpr std::array<std::string_view, SIDES> DIRECTION_NAMES{"N", "NE", "SE",
                                                                       "S", "SW", "NW"};

  static int opposite_edge(int direction) { return (direction + 3) % SIDES; }
  static HexCoord neighbor(HexCoord coord, int direction);
  // In direction order N, NE, SE, S, SW, NW.
  static std::array<HexCoord, SIDES> neighbors(HexCoord coord);
  static int distance(HexCoord a, HexCoord b);
  // Every coordinate within radius, q-major (a scan, despite the name); callers rely on the order.
  static std::vector<HexCoord> spiral(HexCoord center, int radius);
  // The 6 x radius coordinates at exactly radius, starting south-west, walking N first.
  static std::vector<HexCoord> ring(HexCoord center, int radius);
  // The direction from a to its neighbour b, or -1 when b is not a neighbour.
  static int direction_to(HexCoord a, HexCoord b);

  static ScreenPoint to_pixel(HexCoord coord, double size);
  static HexCoord from_pixel(ScreenPoint point, double size);
  // Corner i at angle 60i degrees; with y downward they run clockwise from due right.
  static std::array<ScreenPoint, SIDES> corners(double size);
  // The midpoint of edge i, between corners (i + 4) mod 6 and (i + 5) mod 6.
  static ScreenPoint edge_midpoint(int direction, double size);
};

}  // namespace quillon
