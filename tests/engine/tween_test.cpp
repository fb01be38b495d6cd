/*
 * Drives tweens and node timers by hand-fed seconds, so each expected value follows from the time
 * advanced. The first tests check the easing curves and a lone Tween: when it reads its start, how
 * steps chain, and what kill() stops. The later ones let a Node own tweens and timers, which then
 * move through update_tree() and end with the node.
 */
#include "engine/tween.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/easing.hpp"
#include "engine/node.hpp"

namespace quillon {
namespace {

// The in-out curves are sampled on both sides of the middle, since each half has its own shape:
// QUAD_IN_OUT gives 2 * 0.25^2 = 0.125 at a quarter and 1 - 0.125 = 0.875 at three quarters.
TEST(Easing, CurvesAtTheirKeyPoints) {
  struct Case {
    Easing easing;
    double at;
    double expected;
  };
  const Case cases[] = {
      {Easing::LINEAR, 0.25, 0.25},       {Easing::QUAD_IN, 0.5, 0.25},
      {Easing::QUAD_OUT, 0.5, 0.75},      {Easing::QUAD_IN_OUT, 0.25, 0.125},
      {Easing::QUAD_IN_OUT, 0.75, 0.875}, {Easing::CUBIC_IN, 0.5, 0.125},
      {Easing::CUBIC_OUT, 0.5, 0.875},    {Easing::CUBIC_IN_OUT, 0.25, 0.0625},
      {Easing::CUBIC_IN_OUT, 0.75, 0.9375},
  };
  for (const Case& c : cases) EXPECT_NEAR(ease(c.easing, c.at), c.expected, 1e-12) << static_cast<int>(c.easing);
  for (Easing e : {Easing::LINEAR, Easing::QUAD_IN, Easing::QUAD_OUT, Easing::QUAD_IN_OUT, Easing::CUBIC_IN,
                   Easing::CUBIC_OUT, Easing::CUBIC_IN_OUT, Easing::BACK_OUT}) {
    EXPECT_NEAR(ease(e, 0.0), 0.0, 1e-12);
    EXPECT_NEAR(ease(e, 1.0), 1.0, 1e-12);
    EXPECT_NEAR(ease(e, 7.0), 1.0, 1e-12) << "progress past the end holds at the end";
  }
  EXPECT_GT(ease(Easing::BACK_OUT, 0.8), 1.0) << "overshoots before settling";
}

TEST(Tween, MovesFromTheValueAtItsStartAndLandsExactly) {
  double value = 10.0;
  Tween tween;
  tween.property([&] { return value; }, [&](double v) { value = v; }, 20.0, 1.0, Easing::QUAD_OUT);
  value = 12.0;  // changed after building, before the first frame: the start is read then
  tween.advance(0.5);
  // The start is 12, not 10, so 8 remain to cover; QUAD_OUT at half time has covered 0.75 of them,
  // which gives 18.
  EXPECT_NEAR(value, 12.0 + 8.0 * 0.75, 1e-9);
  int finished = 0;
  tween.finished.connect([&] { ++finished; });
  // Total time is now 1.1 of 1.0 seconds, so the overshoot has to be cut off for the value to
  // equal 20 exactly.
  tween.advance(0.6);
  EXPECT_DOUBLE_EQ(value, 20.0);
  EXPECT_FALSE(tween.is_running());
  tween.advance(1.0);
  EXPECT_EQ(finished, 1);
}

TEST(Tween, StepsRunInSequenceWithParallelTracksDelaysAndCallbacks) {
  double a = 0.0;
  double b = 0.0;
  std::vector<double> seen_at_callback;
  Tween tween;
  // Both tracks of the first step end at 0.2 seconds: a runs for all of it, while b waits 0.1 and
  // then runs 0.1.
  tween.property_from([&](double v) { a = v; }, 0.0, 1.0, 0.2)
      .parallel()
      .property_from([&](double v) { b = v; }, 0.0, 1.0, 0.1)
      .delay(0.1)
      .callback([&] { seen_at_callback = {a, b}; })
      .property_from([&](double v) { a = v; }, 1.0, 3.0, 0.2);
  tween.advance(0.05);
  EXPECT_NEAR(a, 0.25, 1e-9);
  EXPECT_DOUBLE_EQ(b, 0.0) << "held back by its delay";
  tween.advance(0.1);
  EXPECT_NEAR(b, 0.5, 1e-9);
  EXPECT_TRUE(seen_at_callback.empty());
  // Crossing the end of the first step carries the rest of the frame into the next.
  tween.advance(0.15);
  // The clock stands at 0.30, 0.1 past the first step. The callback takes no time and sees both
  // tracks at their ends, then the last step gets the 0.1 left: half of 0.2 seconds, so a is 1 + 2
  // * 0.5 = 2.
  ASSERT_EQ(seen_at_callback.size(), 2u);
  EXPECT_DOUBLE_EQ(seen_at_callback[0], 1.0);
  EXPECT_DOUBLE_EQ(seen_at_callback[1], 1.0);
  EXPECT_NEAR(a, 2.0, 1e-9);
  EXPECT_TRUE(tween.is_running());
  tween.advance(0.1);
  EXPECT_DOUBLE_EQ(a, 3.0);
  EXPECT_FALSE(tween.is_running());
}

TEST(Tween, KilledFromItsOwnCallbackStopsThere) {
  double value = 0.0;
  Tween tween;
  tween.callback([&] { tween.kill(); }).property_from([&](double v) { value = v; }, 5.0, 6.0, 1.0);
  bool finished = false;
  tween.finished.connect([&] { finished = true; });
  tween.advance(0.5);
  // The second step would write at least 5, so an untouched 0 shows that it never began.
  EXPECT_DOUBLE_EQ(value, 0.0);
  EXPECT_FALSE(finished);
}

TEST(NodeAnimations, TimersFireOnceAndEndWithTheirOwner) {
  Node node("Owner");
  int fired = 0;
  node.after(0.5, [&] { ++fired; });
  // Adds 100 rather than 1, so a cancelled timer that still fired could not be mistaken for the
  // other one.
  const int cancelled = node.after(0.2, [&] { fired += 100; });
  node.cancel_timer(cancelled);
  node.update_tree(0.3);
  EXPECT_EQ(fired, 0);
  node.update_tree(0.2);
  EXPECT_EQ(fired, 1);
  node.update_tree(5.0);
  EXPECT_EQ(fired, 1);

  double value = 0.0;
  int late = 0;
  {
    // The owner dies at the end of this block, halfway through its tween and timer; value and late
    // live outside it so they can be checked afterwards.
    auto owner = std::make_unique<Node>("Short-lived");
    owner->create_tween().property_from([&](double v) { value = v; }, 0.0, 1.0, 1.0);
    owner->after(1.0, [&] { ++late; });
    owner->update_tree(0.5);
    EXPECT_NEAR(value, 0.5, 1e-9);
    EXPECT_TRUE(owner->has_running_tweens());
  }
  EXPECT_NEAR(value, 0.5, 1e-9);
  EXPECT_EQ(late, 0);
}

TEST(NodeAnimations, FinishedTweensAreDropped) {
  Node node;
  Tween& tween = node.create_tween();
  tween.interval(0.1);
  EXPECT_TRUE(node.owns_running_tween(&tween));
  node.update_tree(0.2);
  EXPECT_FALSE(node.has_running_tweens());
  EXPECT_FALSE(node.owns_running_tween(&tween));
}

// Owners keep a pointer to their tween and ask whether it still runs before they stop it:
// a newer tween must never answer for an ended one.
TEST(NodeAnimations, APointerToAnEndedTweenNeverMeansANewerOne) {
  Node node;
  std::vector<const Tween*> ended;
  for (int i = 0; i < 50; ++i) {
    Tween& tween = node.create_tween();
    tween.interval(0.1);
    node.update_tree(0.2);
    // Only the address is kept, for comparing; the tween has ended by now, so the pointer must not
    // be followed.
    ended.push_back(&tween);
  }
  Tween& fresh = node.create_tween();
  fresh.interval(1.0);
  for (const Tween* old : ended) {
    EXPECT_NE(old, &fresh);
    EXPECT_FALSE(node.owns_running_tween(old));
  }
  EXPECT_TRUE(node.owns_running_tween(&fresh));
}

}  // namespace
}  // namespace quillon
