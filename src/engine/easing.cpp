/*
 * Maps progress to a curve value with one polynomial per curve. No state is kept, so callers may
 * evaluate any progress in any order.
 */
#include "engine/easing.hpp"

#include <algorithm>

namespace quillon {

double ease(Easing easing, double t) {
  t = std::clamp(t, 0.0, 1.0);
  switch (easing) {
    case Easing::LINEAR:
      return t;
    case Easing::QUAD_IN:
      return t * t;
    case Easing::QUAD_OUT:
      return 1.0 - (1.0 - t) * (1.0 - t);
    case Easing::QUAD_IN_OUT:
      // Both halves give 0.5 at t = 0.5, so the curve has no jump.
      return t < 0.5 ? 2.0 * t * t : 1.0 - 2.0 * (1.0 - t) * (1.0 - t);
    case Easing::CUBIC_IN:
      return t * t * t;
    case Easing::CUBIC_OUT: {
      const double u = 1.0 - t;
      return 1.0 - u * u * u;
    }
    case Easing::CUBIC_IN_OUT: {
      if (t < 0.5) return 4.0 * t * t * t;
      const double u = 1.0 - t;
      return 1.0 - 4.0 * u * u * u;
    }
    case Easing::BACK_OUT: {
      constexpr double overshoot = 1.70158;
      const double u = t - 1.0;
      // Halfway, u is -0.5: 1 - 0.338 + 0.425 gives about 1.087, past the target.
      return 1.0 + (overshoot + 1.0) * u * u * u + overshoot * u * u;
    }
  }
  return t;
}

}  // namespace quillon
