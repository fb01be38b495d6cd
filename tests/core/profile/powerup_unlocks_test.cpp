/*
 * Tests the buying of cards, which follows the pattern of the character unlocks: a price, a reason
 * for refusing, a purchase paid from the wallet, and a record in the unlocks file. Cards share
 * that file with the characters and are told apart by a prefix on their key. The cases bank
 * credits for a signed-in account first, since a purchase needs both, and then compare wallet,
 * ownership and stored text.
 */
#include "core/profile/powerup_unlocks.hpp"

#include <gtest/gtest.h>

#include "support/accounts_fixture.hpp"
#include "core/rules/game_config.hpp"

namespace quillon {
namespace {

using testing::LogCapture;

class PowerupUnlocksTest : public testing::AccountsTest {};

TEST_F(PowerupUnlocksTest, OnlyTheFiveCommunityCardsAreForSale) {
  for (const auto card : GameConfig::COMMUNITY_POWERUPS) {
    EXPECT_EQ(PowerupUnlocks::price_of(std::string(card)), 500);
    EXPECT_TRUE(PowerupUnlocks::is_for_sale(std::string(card)));
  }
  EXPECT_FALSE(PowerupUnlocks::is_for_sale("sprint"));
  EXPECT_EQ(PowerupUnlocks::blocked_reason("sprint"), "Not for sale");
  // Nobody is signed in, so the list is empty rather than an error.
  EXPECT_TRUE(PowerupUnlocks::unlocked_ids().empty());
}

TEST_F(PowerupUnlocksTest, TheBlockedReasonIsTheFirstRuleThatApplies) {
  EXPECT_EQ(PowerupUnlocks::blocked_reason("engage"), "Sign in to buy cards");
  sign_in_as_guest();
  EXPECT_EQ(PowerupUnlocks::blocked_reason("engage"), "Credits need an account");
  sign_in("g-1");
  EXPECT_EQ(PowerupUnlocks::blocked_reason("engage"), "None saved up yet");
  CreditWallet::bank(499);
  // 499 of 500 is refused, and the single credit banked next is enough to clear the reason.
  EXPECT_EQ(PowerupUnlocks::blocked_reason("engage"), "Need 1 more credits");
  CreditWallet::bank(1);
  EXPECT_EQ(PowerupUnlocks::blocked_reason("engage"), "");
  EXPECT_TRUE(PowerupUnlocks::purchase("engage"));
  EXPECT_EQ(PowerupUnlocks::blocked_reason("engage"), "Already owned");
  // Owning the card blocks a second purchase, so it cannot be charged twice.
  EXPECT_FALSE(PowerupUnlocks::purchase("engage"));
  EXPECT_EQ(storage.read("QUILLON_UNLOCKS.cfg"), SettingsFile::seal("[g-1]\npowerup:engage=true\n"));
}

TEST_F(PowerupUnlocksTest, OwnedCardsComeInTheRuleBooksOrder) {
  sign_in("g-1");
  // Three cards at 500 each use this up exactly.
  CreditWallet::bank(1500);
  ASSERT_TRUE(PowerupUnlocks::purchase("keep_your_chin_up"));
  ASSERT_TRUE(PowerupUnlocks::purchase("money_grab"));
  ASSERT_TRUE(PowerupUnlocks::purchase("huckleberry"));
  // The cards were bought in another order than the one expected here, so the list cannot simply
  // follow the purchases.
  EXPECT_EQ(PowerupUnlocks::unlocked_ids(),
            (std::vector<std::string>{"money_grab", "huckleberry", "keep_your_chin_up"}));
}

TEST_F(PowerupUnlocksTest, ACardThatDoesNotReachTheDiskIsRefunded) {
  sign_in("g-1");
  CreditWallet::bank(500);
  // Only the unlocks file is blocked; the wallet can still be saved, so the price is taken and
  // then has to be given back.
  std::filesystem::create_directories(storage.file("QUILLON_UNLOCKS.cfg.tmp/x"));
  LogCapture log;
  EXPECT_FALSE(PowerupUnlocks::purchase("burn_and_turn"));
  EXPECT_TRUE(log.contains("[ERROR] Card unlock for burn_and_turn did not persist; refunding 500"));
  EXPECT_EQ(CreditWallet::balance(), 500);
  EXPECT_FALSE(PowerupUnlocks::is_unlocked("burn_and_turn"));
}

}  // namespace
}  // namespace quillon
