#pragma once
// The easing curves of value animation: each maps progress 0..1 to eased progress,
// 0 at 0 and 1 at 1.

namespace quillon {

enum class Easing {
  LINEAR,
  QUAD_IN,
  QUAD_OUT,
  QUAD_IN_OUT,
  CUBIC_IN,
  CUBIC_OUT,
  CUBIC_IN_OUT,
  BACK_OUT,  // overshoots a little before settling, for things that pop into place
};

// Progress outside 0..1 is held at its end.
double ease(Easing easing, double progress);

}  // namespace quillon
