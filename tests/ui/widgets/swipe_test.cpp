/*
 * Checks the swipe rule as plain numbers, then on a card inside a scrolling list, then the slide
 * animation that changes the card's content while it is out of sight. A leftward swipe is step 1
 * and a rightward one is -1.
 */
#include "ui/widgets/swipe.hpp"

#include <gtest/gtest.h>

#include "engine/box_container.hpp"
#include "engine/scroll_container.hpp"
#include "engine/texture_rect.hpp"
#include "support/app_harness.hpp"

namespace quillon {
namespace {

using testing::AppHarness;

TEST(Swipe, OnlyAFarEnoughMostlySidewaysTravelIsASwipe) {
  struct Case {
    float dx, dy;
    int step;
  };
  // A travel of 120 counts and 119 does not. Sideways must also beat vertical: 130 against 140
  // fails, and so does the tie of 200 and 200.
  for (const Case& c : {Case{-120, 30, 1}, Case{-119, 0, 0}, Case{130, 140, 0}, Case{125, -20, -1},
                        Case{200, 200, 0}, Case{0, 0, 0}}) {
    EXPECT_EQ(Swipe::step_for(c.dx, c.dy), c.step) << c.dx << ", " << c.dy;
  }
}

class SwipeOnCard : public ::testing::Test {
 protected:
  SwipeOnCard() {
    auto& screen = harness.open<Node>("Screen");
    scroll = &screen.add<ScrollContainer>("List");
    scroll->set_rect({0, 0, 1080, 800});
    auto& column = scroll->add<VBox>("Column");
    card = &column.add<TextureRect>("Card");
    card->set_custom_minimum_size({0, 600});
    // Card and filler come to at least 1800 in a list 800 high, which leaves ample room for the
    // 300 drag to scroll.
    column.add<Node>("Filler").set_custom_minimum_size({0, 1200});
    Swipe::attach(*card, [this](int step) { steps.push_back(step); });
    harness.step();
  }

  AppHarness harness;
  ScrollContainer* scroll = nullptr;
  TextureRect* card = nullptr;
  std::vector<int> steps;
};

TEST_F(SwipeOnCard, ASwipeStepsAndAVerticalDragStillScrollsTheList) {
  harness.drag({600, 300}, {450, 320});
  EXPECT_EQ(steps, std::vector<int>({1}));
  harness.drag({300, 300}, {450, 300});
  EXPECT_EQ(steps, std::vector<int>({1, -1}));
  harness.drag({300, 300}, {310, 300});
  EXPECT_EQ(steps.size(), 2u) << "a tap is no swipe";
  harness.drag({500, 500}, {520, 200});
  EXPECT_EQ(steps.size(), 2u);
  EXPECT_GT(scroll->scroll(), 250.0f) << "the drag went on to the list";
}

TEST_F(SwipeOnCard, ASlideChangesTheCardHalfwayAndComesHome) {
  // Home is deliberately not zero, so a slide that reset the card to 0 instead of its own starting
  // place would be caught.
  card->set_translation({40, 0});
  int applied_at_frame = -1;
  int frame = 0;
  Swipe::slide(*card, 1, [&] { applied_at_frame = frame; });
  float lowest = 1000;
  // The callback reads frame by reference. The loop leaves it at 7, so the step after the loop is
  // counted as the seventh frame.
  for (frame = 1; frame <= 6; ++frame) {
    harness.step();
    lowest = std::min(lowest, card->translation().x);
  }
  EXPECT_EQ(applied_at_frame, -1) << "not before 0.11 seconds";
  EXPECT_LT(card->opacity(), 0.2f);
  EXPECT_NEAR(lowest, 40 - 1080 * Swipe::SLIDE_TRAVEL, 60.0f) << "a step forward leaves to the left";
  harness.step();
  EXPECT_EQ(applied_at_frame, 7);
  EXPECT_GT(card->translation().x, 40.0f) << "and comes back in from the right";

  // A second slide before the first is over returns to the very same home, and a
  // slide cut short before its midpoint still makes its change.
  int changes = 0;
  Swipe::slide(*card, -1, [&] { ++changes; });
  harness.step();
  // The slide begun one frame earlier is cut short here and makes its change at once, giving 1;
  // this slide's own change later makes it 2.
  Swipe::slide(*card, -1, [&] { ++changes; });
  EXPECT_EQ(changes, 1);
  harness.run_for(0.5);
  EXPECT_EQ(changes, 2);
  EXPECT_FLOAT_EQ(card->translation().x, 40.0f);
  EXPECT_FLOAT_EQ(card->opacity(), 1.0f);
  Swipe::slide(*card, -1, [] {});
  // 0.05 seconds is before the midpoint at 0.11, so the card is still on its way out and its side
  // shows the direction.
  harness.run_for(0.05);
  EXPECT_GT(card->translation().x, 40.0f) << "a step back leaves to the right";
  harness.run_for(0.3);
  EXPECT_FLOAT_EQ(card->translation().x, 40.0f);
}

}  // namespace
}  // namespace quillon
