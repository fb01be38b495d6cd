/*
 * Opens a StorePanel in the front-screen harness and reads back what it shows: button texts,
 * balance, positions and picture tint. The account set up before the panel opens decides the price
 * line and whether BuyButton is enabled, so each group of checks starts from a balance, a guest or
 * nobody signed in. Purchases go through a tap or buy(), and the results are checked in the
 * labels, in the panel's signals and in the unlock records the panel shares with the rest of the
 * game.
 */
#include "ui/front/store_panel.hpp"

#include <gtest/gtest.h>

#include "core/profile/character_unlocks.hpp"
#include "core/profile/powerup_unlocks.hpp"
#include "engine/button.hpp"
#include "engine/scene_tree.hpp"
#include "engine/texture_rect.hpp"
#include "support/front_fixture.hpp"
#include "core/rules/powerup_data.hpp"

namespace quillon::testing {
namespace {

class StorePanelTest : public FrontTest {
 protected:
  // One frame runs before the reference is returned, so the labels can be read straight away.
  // Without a focus the store opens on its cards.
  StorePanel& open_store(const std::string& focus = {}) {
    auto& store = harness.tree().open<StorePanel>(focus);
    harness.step();
    return store;
  }
  // Looks the button up afresh on each call, so it needs an open store and reflects the latest
  // frame.
  bool buy_enabled() { return !harness.find_as<Button>("BuyButton")->disabled(); }
};

TEST_F(StorePanelTest, ListsAndFocus) {
  sign_in();
  auto& store = open_store("alice");
  EXPECT_EQ(store.tab(), StorePanel::Tab::CHARACTERS);
  EXPECT_EQ(store.characters_for_sale().size(), 9u) << "the two free characters are not sold";
  // character_index() is a position in the list for sale, not an id, so the focus is checked by
  // looking up its entry.
  EXPECT_EQ(store.characters_for_sale()[static_cast<std::size_t>(store.character_index())], "alice");
  EXPECT_EQ(store.cards_for_sale().front(), "money_grab");
  EXPECT_EQ(store.cards_for_sale()[4], "keep_your_chin_up");
  store.close();
  harness.step();

  auto& free_focus = open_store("wild_bill");
  EXPECT_EQ(free_focus.tab(), StorePanel::Tab::POWERUPS) << "a free character is not for sale";
  EXPECT_EQ(harness.text("CardPositionLabel"), "1 of " + std::to_string(free_focus.cards_for_sale().size()));
}

TEST_F(StorePanelTest, APurchaseThatSucceedsSpendsAndRaisesOnce) {
  // 200 credits is exactly the price of this character, the smallest balance that may buy: 200 -
  // 200 leaves the 0 checked below.
  sign_in(200);
  auto& store = open_store("alice");
  int purchases = 0;
  store.purchased.connect([&purchases](const std::string& id) {
    EXPECT_EQ(id, "alice");
    ++purchases;
  });
  EXPECT_EQ(harness.text("BuyButton"), "Unlock for 200 credits");
  EXPECT_TRUE(buy_enabled());
  harness.tap("BuyButton");
  EXPECT_EQ(harness.text("BuyButton"), "Unlocked");
  EXPECT_FALSE(buy_enabled());
  EXPECT_EQ(harness.text("BalanceLabel"), "0 credits");
  EXPECT_EQ(purchases, 1);
  EXPECT_TRUE(CharacterUnlocks::is_unlocked("alice"));
  harness.tap("BuyButton");
  EXPECT_EQ(purchases, 1) << "a disabled button buys nothing";
}

TEST_F(StorePanelTest, ARefusalForWantOfCreditsChangesNothing) {
  sign_in(50);
  auto& store = open_store();
  EXPECT_EQ(harness.text("BuyButton"), "500 credits — Need 450 more credits");
  EXPECT_FALSE(buy_enabled());
  // Calling buy() directly goes past the disabled button, so the refusal has to hold without it.
  store.buy();
  harness.step();
  EXPECT_EQ(harness.text("BalanceLabel"), "50 credits");
  EXPECT_FALSE(PowerupUnlocks::is_unlocked("money_grab"));

  // The second sign_in adds to the first balance: 50 + 450 = 500, just the price of the first
  // card. refresh() brings the open panel up to date with it.
  sign_in(450);
  store.refresh();
  EXPECT_EQ(harness.text("BuyButton"), "Buy for 500 credits");
  int bought = 0;
  store.card_purchased.connect([&bought](const std::string&) { ++bought; });
  harness.tap("BuyButton");
  EXPECT_EQ(bought, 1);
  EXPECT_EQ(harness.text("BuyButton"), "Owned — it is in your deck");
}

TEST_F(StorePanelTest, AGuestSeesWhyNothingCanBeBought) {
  sign_in_as_guest();
  auto& store = open_store();
  EXPECT_EQ(harness.text("BalanceLabel"), "Guest — credits need an account. Guest progress is not saved.");
  const std::string reason = PowerupUnlocks::blocked_reason("money_grab");
  // An empty reason would let the next comparison pass with nothing explained to the guest.
  ASSERT_FALSE(reason.empty());
  EXPECT_EQ(harness.text("BuyButton"), "500 credits — " + reason);
  EXPECT_FALSE(buy_enabled());
  EXPECT_NEAR(harness.find_as<TextureRect>("CardPicture")->tint().a, StorePanel::WITHHELD_OPACITY, 1e-6);
  store.show_tab(StorePanel::Tab::CHARACTERS);
  EXPECT_FALSE(buy_enabled());
  EXPECT_EQ(harness.text("CharacterPositionLabel"), "1 of 9");
}

TEST_F(StorePanelTest, SignedOutReasonsAndTheOtherCards) {
  auto& store = open_store();
  EXPECT_EQ(harness.text("BalanceLabel"), "Not signed in — sign in to earn and spend credits.");
  EXPECT_EQ(harness.text("BuyButton"), "500 credits — Sign in to buy cards");
  store.show_tab(StorePanel::Tab::CHARACTERS);
  EXPECT_EQ(harness.text("BuyButton"), "100 credits — Sign in to unlock characters");

  store.show_tab(StorePanel::Tab::POWERUPS);
  // Stepping back from index 0 wraps to size - 1, and the later step forward from there wraps to
  // 0.
  harness.tap("CardPrevButton");
  harness.run_for(0.3);
  const auto& cards = store.cards_for_sale();
  EXPECT_EQ(store.card_index(), static_cast<int>(cards.size()) - 1) << "before the first card comes the last";
  EXPECT_EQ(harness.text("BuyButton"), PowerupData::ownership_note(cards.back()));
  EXPECT_FALSE(buy_enabled());
  EXPECT_FLOAT_EQ(harness.find_as<TextureRect>("CardPicture")->tint().a, 1.0f) << "a card not for sale is never withheld";
  harness.tap("CardNextButton");
  harness.run_for(0.3);
  EXPECT_EQ(store.card_index(), 0);

  // The cancel is taken by the panel, hence true, yet the panel stays open.
  EXPECT_TRUE(harness.cancel());
  EXPECT_NE(harness.find("StorePanel"), nullptr) << "only Close closes the store";
  int closed = 0;
  store.closed.connect([&closed] { ++closed; });
  harness.tap("CloseButton");
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(harness.find("StorePanel"), nullptr);
}

}  // namespace
}  // namespace quillon::testing
