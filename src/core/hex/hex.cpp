/*
 * Does the arithmetic of the hex grid and its mapping to the screen. Axial q and r imply a third
 * coordinate s = -q - r, and the distance, the area scan and the pixel rounding all depend on the
 * three adding up to zero. Neighbours, the ring walk and the direction lookup read the same
 * direction table, so its order fixes theirs. The size is the distance from a hex's centre to a
 * corner.
 */
#include "core/hex/hex.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace quillon {

HexCoord Hex::neighbor(HexCoord coord, int direction) {
  assert(direction >= 0 && direction < SIDES);
  return coord + DIRECTIONS[static_cast<std::size_t>(direction)];
}

std::array<HexCoord, Hex::SIDES> Hex::neighbors(HexCoord coord) {
  std::array<HexCoord, SIDES> result;
  for (int direction = 0; direction < SIDES; ++direction) {
    result[static_cast<std::size_t>(direction)] = neighbor(coord, direction);
  }
  return result;
}

int Hex::distance(HexCoord a, HexCoord b) {
  const int dq = a.q - b.q;
  const int dr = a.r - b.r;
  // Each step changes two of the three coordinates by one, hence the half: an offset of (2, -1)
  // gives (2 + 1 + 1) / 2 = 2.
  return (std::abs(dq) + std::abs(dq + dr) + std::abs(dr)) / 2;
}

std::vector<HexCoord> Hex::spiral(HexCoord center, int radius) {
  std::vector<HexCoord> result;
  if (radius < 0) return result;
  result.reserve(static_cast<std::size_t>(3 * radius * radius + 3 * radius + 1));
  for (int q = -radius; q <= radius; ++q) {
    // These bounds keep s within the radius too. For radius 2 and q = 1, r runs from -2 to 1.
    const int low = std::max(-radius, -q - radius);
    const int high = std::min(radius, -q + radius);
    for (int r = low; r <= high; ++r) result.push_back(center + HexCoord{q, r});
  }
  return result;
}

std::vector<HexCoord> Hex::ring(HexCoord center, int radius) {
  // A negative radius gives the centre as well, whereas spiral() returns nothing for it.
  if (radius <= 0) return {center};
  std::vector<HexCoord> result;
  result.reserve(static_cast<std::size_t>(SIDES * radius));
  HexCoord current = center + DIRECTIONS[SW] * radius;
  for (int direction = 0; direction < SIDES; ++direction) {
    for (int step = 0; step < radius; ++step) {
      // Stored before stepping, so each corner appears once and the walk ends back on its start
      // without repeating it.
      result.push_back(current);
      current = neighbor(current, direction);
    }
  }
  return result;
}

int Hex::direction_to(HexCoord a, HexCoord b) {
  const HexCoord offset = b - a;
  for (int direction = 0; direction < SIDES; ++direction) {
    if (DIRECTIONS[static_cast<std::size_t>(direction)] == offset) return direction;
  }
  return -1;
}

ScreenPoint Hex::to_pixel(HexCoord coord, double size) {
  // Columns lie 1.5 sizes apart, and each one sits half a hex lower than the column before: (1, 0)
  // at size 10 is about (15, 8.66).
  return {size * 1.5 * coord.q, size * SQRT3 * (coord.r + coord.q / 2.0)};
}

HexCoord Hex::from_pixel(ScreenPoint point, double size) {
  const double fq = (2.0 / 3.0) * point.x / size;
  const double fr = (-point.x / 3.0 + SQRT3 / 3.0 * point.y) / size;
  const double fs = -fq - fr;
  // std::round takes halves away from zero, as the rounding rule asks.
  double q = std::round(fq);
  double r = std::round(fr);
  const double s = std::round(fs);
  const double q_error = std::abs(q - fq);
  const double r_error = std::abs(r - fr);
  const double s_error = std::abs(s - fs);
  // Rounding separately can break the zero sum, so the coordinate with the largest error is
  // rebuilt from the other two. For 0.4, 0.4 and -0.8 the rounded values are 0, 0 and -1, and r
  // becomes 1. If s is the worst, nothing changes, as it isn't returned.
  if (q_error > r_error && q_error > s_error) {
    q = -r - s;
  } else if (r_error > s_error) {
    r = -q - s;
  }
  return {static_cast<int>(q), static_cast<int>(r)};
}

std::array<ScreenPoint, Hex::SIDES> Hex::corners(double size) {
  std::array<ScreenPoint, SIDES> result;
  for (int i = 0; i < SIDES; ++i) {
    const double angle = std::numbers::pi / 3.0 * i;
    result[static_cast<std::size_t>(i)] = {size * std::cos(angle), size * std::sin(angle)};
  }
  return result;
}

ScreenPoint Hex::edge_midpoint(int direction, double size) {
  const auto points = corners(size);
  // For north these are corners 4 and 5, at 240 and 300 degrees, which form the top edge.
  const ScreenPoint a = points[static_cast<std::size_t>((direction + 4) % SIDES)];
  const ScreenPoint b = points[static_cast<std::size_t>((direction + 5) % SIDES)];
  return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
}

}  // namespace quillon
