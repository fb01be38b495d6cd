/*
 * Checks PowerupHandPanel, the overlay that lists a player's powerups and lets one be thrown away.
 * open() puts the panel on the tree and records each id it asks to discard. A discard button does
 * not act at once: it opens a ConfirmPanel on top, and only a yes there raises discard_requested
 * and closes both. Saying no, Done and the back action leave the hand as it was.
 */
#include "ui/cards/powerup_hand_panel.hpp"

#include <gtest/gtest.h>

#include "core/match/game_state.hpp"
#include "core/rules/powerup_data.hpp"
#include "engine/button.hpp"
#include "support/app_harness.hpp"
#include "ui/widgets/confirm_panel.hpp"
#include "ui/cards/powerup_card_view.hpp"

namespace quillon {
namespace {

using testing::AppHarness;

class PowerupHandPanelTest : public ::testing::Test {
 protected:
  // Under lies on the screen below the overlays, so a press counted there would mean that a tap
  // fell through the panel.
  void SetUp() override {
    PowerupData::forget_cache();
    auto& screen = harness.open<Node>("Screen");
    auto& under = screen.add<Button>("Under", "Under");
    under.set_rect({0, 0, 1080, 1920});
    under.pressed.connect([this] { ++under_presses; });
    harness.step();
  }
  // The signal is connected before the first step so that no request is missed. The tree owns the
  // panel, and the reference is of no use once the panel has closed.
  PowerupHandPanel& open(std::vector<std::string> hand, std::string signature = "flow") {
    auto& panel = harness.tree().open<PowerupHandPanel>(std::move(hand), std::move(signature));
    panel.discard_requested.connect([this](const std::string& id) { discards.push_back(id); });
    harness.step();
    return panel;
  }

  AppHarness harness;
  int under_presses = 0;
  std::vector<std::string> discards;
};

TEST_F(PowerupHandPanelTest, EveryCardOfTheHandInOrderWithItsDiscardButton) {
  open({"sprint", "flow", "peek"});
  EXPECT_EQ(harness.text("HandTitle"), "Your powerups");
  EXPECT_EQ(harness.text("HandNote"), "You can hold 3. Tap a card to throw it away and make room.");
  const std::vector<std::string> expected{"sprint", "flow", "peek"};
  // Cards and buttons are named by their position in the hand, so DiscardButton1 belongs to
  // HandCard1 whatever id it shows. The check for HandCard3 after the loop shows that no card is
  // added beyond the hand.
  for (std::size_t i = 0; i < expected.size(); ++i) {
    auto* card = harness.find_as<PowerupCardView>("HandCard" + std::to_string(i));
    ASSERT_NE(card, nullptr) << i;
    EXPECT_EQ(card->card_id(), expected[i]);
    EXPECT_TRUE(card->compact());
    EXPECT_TRUE(card->passes_taps());
    EXPECT_EQ(card->is_signature(), expected[i] == "flow") << i;
    auto* discard = harness.find_as<Button>("DiscardButton" + std::to_string(i));
    ASSERT_NE(discard, nullptr);
    EXPECT_EQ(discard->text(), "Discard");
    EXPECT_EQ(discard->style().color, PowerupHandPanel::DISCARD_TEXT);
  }
  EXPECT_EQ(harness.find("HandCard3"), nullptr);
  // The card itself lets taps through, so it is the panel behind it that stops this one before it
  // reaches Under.
  harness.tap("HandCard1");
  EXPECT_EQ(harness.find("ConfirmPanel"), nullptr) << "the cards themselves do not react";
  EXPECT_EQ(under_presses, 0);
}

TEST_F(PowerupHandPanelTest, KeepItReturnsToTheUnchangedList) {
  open({"sprint", "flow"});
  harness.tap("DiscardButton1");
  EXPECT_EQ(harness.text("ConfirmTitle"), "Throw away " + PowerupData::display_name("flow") + "?");
  EXPECT_EQ(harness.text("ConfirmBody"),
            "It is gone for the rest of the match. You will draw again at the next gold mine, but there is no "
            "getting this one back.");
  EXPECT_EQ(harness.text("ConfirmButton"), "Throw it away");
  EXPECT_EQ(harness.find_as<Button>("ConfirmButton")->style().color, Color::hex("e05a4a"));
  // Done belongs to the panel below the question. Had the tap reached it, the panel would have
  // closed with the question still open.
  harness.tap("DoneButton");
  EXPECT_NE(harness.find("ConfirmPanel"), nullptr) << "the question takes every tap while it is up";

  harness.tap("CancelButton");
  EXPECT_EQ(harness.find("ConfirmPanel"), nullptr);
  ASSERT_NE(harness.find("PowerupHandPanel"), nullptr);
  EXPECT_EQ(harness.find_as<PowerupCardView>("HandCard0")->card_id(), "sprint");
  EXPECT_EQ(harness.find_as<PowerupCardView>("HandCard1")->card_id(), "flow");
  EXPECT_TRUE(discards.empty());

  // Asking a second time shows that the panel still works after a no. The back action closes one
  // layer at a time, so the list has to survive it.
  harness.tap("DiscardButton0");
  EXPECT_TRUE(harness.cancel()) << "the back action answers the question first";
  EXPECT_NE(harness.find("PowerupHandPanel"), nullptr);
  EXPECT_TRUE(discards.empty());
}

TEST_F(PowerupHandPanelTest, ThrowItAwayClosesBothAndAsksOnce) {
  open({"sprint", "flow", "peek"});
  // Index 2 of the hand is "peek", and comparing the whole list shows that it was asked for once
  // and nothing else was.
  harness.tap("DiscardButton2");
  harness.tap("ConfirmButton");
  EXPECT_EQ(discards, std::vector<std::string>({"peek"}));
  EXPECT_EQ(harness.find("ConfirmPanel"), nullptr);
  EXPECT_EQ(harness.find("PowerupHandPanel"), nullptr);
  EXPECT_TRUE(harness.tree().overlays().empty());
}

TEST_F(PowerupHandPanelTest, DoneAndTheBackActionCloseWithoutADiscard) {
  open({"sprint"});
  harness.tap("DoneButton");
  EXPECT_TRUE(harness.tree().overlays().empty());
  open({"sprint"});
  EXPECT_TRUE(harness.cancel());
  EXPECT_TRUE(harness.tree().overlays().empty());
  EXPECT_TRUE(discards.empty());
}

// This panel is made from the match state and not from a given signature, so the open() helper is
// not used. The test does not assume which of the two characters is active: it asks the state and
// puts that character's signature second in the hand, where only that card may be marked.
TEST_F(PowerupHandPanelTest, TheSignatureIsTheActiveCharactersOfTheMatch) {
  GameState state;
  ASSERT_TRUE(state.start_match({{"wild_bill", false}, {"nyx_9", true}}, 11));
  const Character* active = state.active_character();
  ASSERT_NE(active, nullptr);
  const std::vector<std::string> hand{"sprint", active->signature()};
  auto& panel = harness.tree().open<PowerupHandPanel>(hand, state);
  harness.step();
  EXPECT_EQ(panel.signature(), active->signature());
  EXPECT_FALSE(harness.find_as<PowerupCardView>("HandCard0")->is_signature());
  EXPECT_TRUE(harness.find_as<PowerupCardView>("HandCard1")->is_signature());
}

}  // namespace
}  // namespace quillon
