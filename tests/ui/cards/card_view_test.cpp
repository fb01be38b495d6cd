/*
 * Checks CardView, the node that draws one playing card, first as a plain object and then inside a
 * running app. The first tests call setup and the setters and read back colours, borders, corner
 * text and geometry, with no tree needed. The fixture places a card over a full-size button, so
 * each tap is seen either by the card or by what lies beneath it. It also steps time through the
 * deal and flip animations, which act on the card's scale and, for the deal, its opacity.
 */
#include "ui/cards/card_view.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/poker/card.hpp"
#include "engine/button.hpp"
#include "support/app_harness.hpp"

namespace quillon {
namespace {

using testing::AppHarness;

constexpr Vec2 SIZE{170.0f, 238.0f};

TEST(CardView, TheColoursAreTheOnesTheCardsAreKnownBy) {
  const std::pair<Color, const char*> colours[] = {
      {CardView::RED, "d94f4f"},          {CardView::BLACK, "22262e"},       {CardView::FACE_BG, "f2ece0"},
      {CardView::SELECTED_BORDER, "ffd34d"}, {CardView::WILD_BORDER, "8fe3a0"}, {CardView::BACK_BG, "222b3f"},
      {CardView::BACK_PATTERN, "3c4a6b"}, {CardView::BACK_EDGE, "d6ac5a"},
  };
  for (const auto& [colour, hex] : colours) EXPECT_EQ(colour, Color::hex(hex)) << hex;
}

TEST(CardView, TheFourColourDeckGivesEverySuitAColourOfItsOwn) {
  // The order matters: the last two checks read index 0 as spades and index 1 as hearts.
  const Card::Suit suits[] = {Card::Suit::SPADES, Card::Suit::HEARTS, Card::Suit::DIAMONDS, Card::Suit::CLUBS};
  std::vector<Color> four;
  for (const Card::Suit suit : suits) {
    const int card = Card::make(12, suit);
    // The two-colour deck: red and black.
    EXPECT_EQ(CardView::ink_of(card, false), Card::is_red(card) ? CardView::RED : CardView::BLACK);
    four.push_back(CardView::ink_of(card, true));
  }
  // Starting j at i + 1 compares each pair once, six pairs for four suits, and never a colour with
  // itself.
  for (std::size_t i = 0; i < four.size(); ++i) {
    for (std::size_t j = i + 1; j < four.size(); ++j) EXPECT_NE(four[i], four[j]) << i << " and " << j;
  }
  EXPECT_EQ(four[0], CardView::BLACK);
  EXPECT_EQ(four[1], CardView::RED);
}

TEST(CardView, WhatEachSetupShows) {
  struct Case {
    int id;
    bool face_up;
    bool back;
    const char* corner;
  };
  const Case cases[] = {
      {Card::make(10, Card::Suit::HEARTS), true, false, "10"},
      {Card::make(14, Card::Suit::SPADES), true, false, "A"},
      {Card::make(11, Card::Suit::CLUBS), true, false, "J"},
      {Card::make(2, Card::Suit::DIAMONDS), true, false, "2"},
      {Card::make(10, Card::Suit::SPADES), false, true, ""},  // a valid card face down is a back
      {Card::NONE, false, true, ""},                          // the empty community slot
  };
  for (const Case& c : cases) {
    // A new view for each case keeps the result of one setup from hiding a fault in the next.
    CardView view(SIZE);
    view.setup(c.id, c.face_up);
    EXPECT_EQ(view.shows_back(), c.back) << c.id;
    EXPECT_EQ(view.corner_text(), c.corner) << c.id;
  }
}

// The view is taller than the card by SELECT_LIFT. An unselected body sits that far down and a
// selected one moves to the top, so selecting never draws outside the view or changes the size its
// layout asked for.
TEST(CardView, SelectionLiftsTheBodyAndTheViewAsksForRoomToLift) {
  CardView view(SIZE);
  view.setup(Card::make(5, Card::Suit::CLUBS), true);
  EXPECT_EQ(view.minimum_size(), Vec2(SIZE.x, SIZE.y + CardView::SELECT_LIFT));
  EXPECT_FLOAT_EQ(view.body_rect().position.y, CardView::SELECT_LIFT);
  view.set_selected(true);
  EXPECT_FLOAT_EQ(view.body_rect().position.y, 0.0f);
  EXPECT_EQ(view.body_rect().size, SIZE);
}

// One view goes through the states in turn, so the order of the calls is part of the test:
// selection is added while the card is still wild, which shows that the border has a priority and
// the mark does not depend on it.
TEST(CardView, BordersAndTheWildMark) {
  CardView view(SIZE);
  view.setup(Card::make(13, Card::Suit::HEARTS), true);
  EXPECT_LT(view.border_width(), CardView::MARKED_BORDER);
  EXPECT_LT(view.border_color().a, 1.0f) << "a plain card has a thin translucent line";
  EXPECT_FALSE(view.shows_wild_mark());

  view.set_wild(true);
  EXPECT_EQ(view.border_color(), CardView::WILD_BORDER);
  EXPECT_FLOAT_EQ(view.border_width(), 4.0f);
  EXPECT_TRUE(view.shows_wild_mark());

  view.set_selected(true);
  EXPECT_EQ(view.border_color(), CardView::SELECTED_BORDER) << "gold wins the border";
  EXPECT_FLOAT_EQ(view.border_width(), 4.0f);
  EXPECT_TRUE(view.shows_wild_mark()) << "and the green mark stays";

  // The same id is set up again with only the face turned, and no call to set_wild comes between,
  // so the hidden mark is due to the card being face down.
  view.setup(view.card_id(), false);
  EXPECT_FALSE(view.shows_wild_mark()) << "a back shows no face marks";
}

class CardViewTapTest : public ::testing::Test {
 protected:
  // The card is added after Under and so lies above it, and both cover the tapped point. The
  // screen owns the card, and view is a plain pointer that stays good while this screen is open.
  // The step at the end brings the layout up to date before a test taps by name.
  void SetUp() override {
    auto& screen = harness.open<Node>("Screen");
    auto& under = screen.add<Button>("Under", "Under");
    under.set_rect({0, 0, 1080, 1920});
    under.pressed.connect([this] { ++under_presses; });
    view = &screen.add<CardView>(SIZE, "TheCard");
    view->set_position({300, 400});
    view->setup(Card::make(9, Card::Suit::SPADES), true);
    view->toggled.connect([this](CardView& which) {
      EXPECT_EQ(&which, view);
      ++toggles;
    });
    harness.step();
  }

  AppHarness harness;
  CardView* view = nullptr;
  int toggles = 0;
  int under_presses = 0;
};

TEST_F(CardViewTapTest, ANonSelectableCardRaisesNothingAndLetsTheTapThrough) {
  harness.tap("TheCard");
  EXPECT_EQ(toggles, 0);
  EXPECT_EQ(under_presses, 1);
}

TEST_F(CardViewTapTest, ASelectableCardReportsTheTapButLeavesSelectionToItsUser) {
  view->set_selectable(true);
  harness.tap("TheCard");
  EXPECT_EQ(toggles, 1);
  EXPECT_FALSE(view->selected());
  EXPECT_EQ(under_presses, 0) << "the tap was consumed";
  // The press and release are injected by hand because this check needs the secondary button.
  harness.app().inject(InputEvent::press(view->global_rect().centre(), InputEvent::Button::SECONDARY));
  harness.app().inject(InputEvent::release(view->global_rect().centre(), InputEvent::Button::SECONDARY));
  harness.step();
  EXPECT_EQ(toggles, 1) << "only the primary button selects";
}

TEST_F(CardViewTapTest, TheDealGrowsWithAnOvershootAndFadesIn) {
  // The starting scale and opacity are set at once, before the delay, so the card does not show at
  // full size while it waits its turn.
  view->animate_deal(0.1);
  EXPECT_FLOAT_EQ(view->scale().x, 0.7f);
  EXPECT_FLOAT_EQ(view->opacity(), 0.0f);
  // 0.08 s is still inside the 0.1 s delay.
  harness.run_for(0.08);
  EXPECT_FLOAT_EQ(view->scale().x, 0.7f) << "nothing moves during the delay";
  float largest = 0.0f;
  // The overshoot lasts only a few frames, so the largest scale is gathered step by step; a single
  // reading could miss the peak. The 30 steps also have to carry the animation to its end for the
  // exact checks that follow.
  for (int frame = 0; frame < 30; ++frame) {
    harness.step();
    largest = std::max(largest, view->scale().x);
  }
  EXPECT_GT(largest, 1.01f);
  EXPECT_LT(largest, 1.15f) << "a slight overshoot";
  EXPECT_FLOAT_EQ(view->scale().x, 1.0f);
  EXPECT_FLOAT_EQ(view->scale().y, 1.0f);
  EXPECT_FLOAT_EQ(view->opacity(), 1.0f);
  EXPECT_FALSE(view->has_running_tweens());
}

TEST_F(CardViewTapTest, TheFlipWidensAtFullHeightAndANewArrivalReplacesIt) {
  view->animate_flip(0.0);
  EXPECT_FLOAT_EQ(view->scale().x, 0.02f);
  EXPECT_FLOAT_EQ(view->scale().y, 1.0f);
  harness.step(3);
  const float early = view->scale().x;
  EXPECT_GT(early, 0.02f);
  harness.step(3);
  EXPECT_GT(view->scale().x - early, 0.0f);
  // The flip is still running here. A scale.y of 0.7 can only come from the deal, since the flip
  // leaves the height at 1, and the final scale of exactly 1 shows that the flip no longer writes
  // to it.
  view->animate_deal(0.0);
  EXPECT_FLOAT_EQ(view->scale().y, 0.7f) << "the deal starts afresh";
  harness.run_for(0.4);
  EXPECT_EQ(view->scale(), Vec2(1.0f, 1.0f));
  EXPECT_FLOAT_EQ(view->opacity(), 1.0f);

  view->animate_flip(0.0);
  harness.run_for(0.13);
  EXPECT_GT(view->scale().x, 0.6f) << "decelerating: most of the width comes early";
  harness.run_for(0.2);
  EXPECT_FLOAT_EQ(view->scale().x, 1.0f);
}

}  // namespace
}  // namespace quillon
