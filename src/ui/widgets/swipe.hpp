#pragma once
// The horizontal swipe on a stepped card, and the slide that goes with every step.
// A swipe is told apart from taps and vertical drags, which pass on untouched, so a
// card inside a scrolling list still lets the list scroll.

#include <functional>

namespace quillon {

class Node;

class Swipe {
 public:
  // Smallest horizontal travel, in layout units, that counts as a swipe.
  static constexpr float MIN_X = 120.0f;
  // Seconds of each of the two halves of the slide.
  static constexpr double SLIDE_TIME = 0.11;
  // How far the card moves, as a fraction of its own width.
  static constexpr float SLIDE_TRAVEL = 0.3f;

  // From now on `control` reports horizontal swipes: -1 when the finger moved right,
  // +1 when it moved left.
  static void attach(Node& control, std::function<void(int step)> on_swipe);
  // Slides `card` out and back in the sense of `direction` and runs `apply` halfway,
  // when the card is out of sight. A slide started during another replaces it and
  // keeps the same home.
  static void slide(Node& card, int direction, std::function<void()> apply);
  // The step a finger's travel from press to release gives, or 0 for no swipe.
  static int step_for(float dx, float dy);
};

}  // namespace quillon
