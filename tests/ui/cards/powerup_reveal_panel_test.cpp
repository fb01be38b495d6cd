/*
 * Checks PowerupRevealPanel, which tells the player about a found powerup, or about a full hand
 * when there is no card to show. open() puts it on the tree as an overlay and counts its closed
 * signal. The tests close it by its button and by keys, then look at its layout after a resize and
 * in a space too low for its content.
 */
#include "ui/cards/powerup_reveal_panel.hpp"

#include <gtest/gtest.h>

#include "core/rules/powerup_data.hpp"
#include "engine/button.hpp"
#include "engine/scroll_container.hpp"
#include "support/app_harness.hpp"
#include "ui/cards/powerup_card_view.hpp"

namespace quillon {
namespace {

using testing::AppHarness;

class PowerupRevealPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PowerupData::forget_cache();
    auto& screen = harness.open<Node>("Screen");
    auto& under = screen.add<Button>("Under", "Under");
    under.set_rect({0, 0, 1080, 1920});
    under.pressed.connect([this] { ++under_presses; });
    harness.step();
  }
  // The count in closed belongs to the fixture and adds up over panels, so a test that opens more
  // than one must reset it.
  PowerupRevealPanel& open(const std::string& card_id) {
    auto& panel = harness.tree().open<PowerupRevealPanel>(card_id);
    panel.closed.connect([this] { ++closed; });
    harness.step();
    return panel;
  }

  AppHarness harness;
  int under_presses = 0;
  int closed = 0;
};

TEST_F(PowerupRevealPanelTest, AFoundCardIsShownInFullForReadingOnly) {
  open("sprint");
  EXPECT_EQ(harness.text("RevealHeading"), "You found a powerup");
  EXPECT_EQ(harness.text("RevealMessage"), "Kept in hand. You can play it during your next fight.");
  auto* card = harness.find_as<PowerupCardView>("RevealCard");
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE(card->compact());
  EXPECT_FALSE(card->is_signature());
  EXPECT_TRUE(card->passes_taps());
  EXPECT_EQ(harness.text("PowerupTitle"), PowerupData::display_name("sprint"));

  // The card passes the tap on and the panel keeps it, so it neither closes the panel nor reaches
  // the button below.
  harness.tap("RevealCard");
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(under_presses, 0) << "the panel takes every tap";
  harness.tap("ContinueButton");
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(harness.tree().overlays().empty());
}

TEST_F(PowerupRevealPanelTest, TheEmptyIdTellsOfAFullHandAndShowsNoCard) {
  open("");
  EXPECT_EQ(harness.text("RevealHeading"), "Gold mine — but your hand is full");
  EXPECT_EQ(harness.text("RevealMessage"), "You can carry 3 powerups. Play one in a fight to make room.");
  // Without a card the view is not created at all, so code that looks for it must accept null.
  EXPECT_EQ(harness.find("RevealCard"), nullptr);
  EXPECT_EQ(harness.find("PowerupTitle"), nullptr);
}

TEST_F(PowerupRevealPanelTest, AcceptAndCancelKeysCloseOnce) {
  for (InputEvent::Type key : {InputEvent::Type::ACCEPT, InputEvent::Type::CANCEL}) {
    closed = 0;
    auto& panel = open("peek");
    InputEvent event;
    event.type = key;
    EXPECT_TRUE(harness.app().inject(event));
    // The key has already closed the panel. This second close comes before the next step and must
    // not raise the signal again, so the count stays at 1.
    panel.close();
    harness.step();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(harness.tree().overlays().empty());
  }
}

TEST_F(PowerupRevealPanelTest, ItFollowsAChangeOfTheWindowSize) {
  open("right_of_refusal");
  harness.app().resize(1920, 1080);
  harness.step();
  auto* panel = harness.find("PowerupRevealPanel");
  // The panel grows with the tree, while the column inside it stops at MAX_WIDTH and is centred in
  // the space left over.
  EXPECT_EQ(panel->size(), harness.tree().size());
  auto* button = harness.find("ContinueButton");
  EXPECT_LE(button->global_rect().size.x, PowerupRevealPanel::MAX_WIDTH + 1.0f);
  EXPECT_NEAR(button->global_rect().centre().x, harness.tree().size().x * 0.5f, 1.0f) << "the column stays centred";
}

TEST_F(PowerupRevealPanelTest, AWindowShorterThanTheColumnScrollsIt) {
  // An overlay takes the size of the tree, so the panel is added to a holder 900 high instead to
  // make its column too tall. This path does not use open(), so closed is not counted here.
  auto& holder = harness.tree().screen()->add<Node>("Holder");
  holder.set_rect({{0, 0}, {1080, 900}});
  holder.add<PowerupRevealPanel>("right_of_refusal");
  harness.step(2);
  auto* scroll = harness.find_as<ScrollContainer>("RevealScroll");
  ASSERT_NE(scroll, nullptr);
  EXPECT_GT(scroll->max_scroll(), 0.0f);
  // Dragging up by 500 moves the content up, which raises the scroll value from zero. The drag
  // must stay with the panel and not press the button below.
  harness.drag({540, 800}, {540, 300});
  EXPECT_GT(scroll->scroll(), 0.0f);
  EXPECT_EQ(under_presses, 0);
}

}  // namespace
}  // namespace quillon
