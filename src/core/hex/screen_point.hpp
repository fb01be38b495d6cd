#pragma once
// A point on screen: x grows to the right, y grows downward.

namespace quillon {

struct ScreenPoint {
  double x = 0.0;
  double y = 0.0;
  bool operator==(const ScreenPoint&) const = default;
};

}  // namespace quillon
