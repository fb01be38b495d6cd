/*
 * Tests the buying of characters, from free ids and prices through to what ends up in the wallet
 * and in the unlocks file. The cases put credits in with CreditWallet::bank, call purchase, and
 * then compare balance, ownership and stored text. Banking needs a signed-in account that is no
 * guest, so sign_in comes before any funding. A purchase touches two stores, the wallet and the
 * unlocks, and the last case covers the second one failing after the first has been charged.
 */
#include "core/profile/character_unlocks.hpp"

#include <gtest/gtest.h>

#include "support/accounts_fixture.hpp"
#include "core/rules/roster.hpp"

namespace quillon {
namespace {

using testing::LogCapture;

class CharacterUnlocksTest : public testing::AccountsTest {};

TEST_F(CharacterUnlocksTest, TheFreeCharactersAreForEverybodyAndTheRestArePriced) {
  EXPECT_TRUE(CharacterUnlocks::is_unlocked("wild_bill"));
  EXPECT_TRUE(CharacterUnlocks::is_unlocked("nyx_9"));
  EXPECT_FALSE(CharacterUnlocks::is_unlocked("alice"));
  EXPECT_EQ(CharacterUnlocks::price_of("kael_vorne"), 100);
  EXPECT_EQ(CharacterUnlocks::price_of("old_growth"), 500);
  EXPECT_EQ(CharacterUnlocks::price_of("wild_bill"), 0);
  EXPECT_EQ(CharacterUnlocks::unlocked_ids({"alice", "nyx_9", "fabe", "wild_bill"}),
            (std::vector<std::string>{"nyx_9", "wild_bill"}));

  // Every shipped character is either free or for sale.
  Roster roster;
  ASSERT_TRUE(roster.load());
  for (const auto& id : roster.available_character_ids()) {
    EXPECT_TRUE(CharacterUnlocks::is_free(id) || CharacterUnlocks::price_of(id) > 0) << id;
  }
}

TEST_F(CharacterUnlocksTest, TheBlockedReasonIsTheFirstRuleThatApplies) {
  // Nobody is signed in yet, so these two answers show that ownership and price are decided before
  // the account is looked at.
  EXPECT_EQ(CharacterUnlocks::blocked_reason("wild_bill"), "Already unlocked");
  EXPECT_EQ(CharacterUnlocks::blocked_reason("nobody"), "Not for sale");
  EXPECT_EQ(CharacterUnlocks::blocked_reason("alice"), "Sign in to unlock characters");
  sign_in_as_guest();
  EXPECT_EQ(CharacterUnlocks::blocked_reason("alice"), "Credits need an account");
  EXPECT_FALSE(CharacterUnlocks::purchase("alice"));
  sign_in("g-1");
  EXPECT_EQ(CharacterUnlocks::blocked_reason("alice"), "None saved up yet");
  CreditWallet::bank(150);
  // The price of alice is 200, so 200 - 150 leaves 50 to find; the refused purchase below must
  // leave the 150 untouched.
  EXPECT_EQ(CharacterUnlocks::blocked_reason("alice"), "Need 50 more credits");
  EXPECT_FALSE(CharacterUnlocks::purchase("alice"));
  EXPECT_EQ(CreditWallet::balance(), 150);
  CreditWallet::bank(50);
  EXPECT_EQ(CharacterUnlocks::blocked_reason("alice"), "");
}

TEST_F(CharacterUnlocksTest, BuyingWithExactlyThePriceLeavesNothingAndIsKeptOnDisk) {
  sign_in("g-1");
  CreditWallet::bank(200);
  EXPECT_TRUE(CharacterUnlocks::purchase("jin_rhee"));
  EXPECT_EQ(CreditWallet::balance(), 0);
  EXPECT_EQ(CreditWallet::lifetime_earned(), 200);
  EXPECT_EQ(storage.read("QUILLON_UNLOCKS.cfg"), SettingsFile::seal("[g-1]\njin_rhee=true\n"));
  EXPECT_EQ(CharacterUnlocks::blocked_reason("jin_rhee"), "Already unlocked");

  // Unlocks belong to the account, so signing out hides this one and signing in again brings it
  // back.
  UserSession::sign_out();
  EXPECT_FALSE(CharacterUnlocks::is_unlocked("jin_rhee"));
  sign_in("g-1");
  EXPECT_TRUE(CharacterUnlocks::is_unlocked("jin_rhee"));
}

TEST_F(CharacterUnlocksTest, AnUnlockThatDoesNotReachTheDiskIsRefunded) {
  sign_in("g-1");
  CreditWallet::bank(300);
  std::filesystem::create_directories(storage.file("QUILLON_UNLOCKS.cfg.tmp/x"));
  LogCapture log;
  EXPECT_FALSE(CharacterUnlocks::purchase("fabe"));
  EXPECT_TRUE(log.contains("[ERROR] Unlock for fabe did not persist; refunding 300"));
  EXPECT_EQ(CreditWallet::balance(), 300);
  // The refund goes through banking, so the 300 counts a second time here: 300 + 300 = 600, while
  // the balance only returns to 300.
  EXPECT_EQ(CreditWallet::lifetime_earned(), 600) << "the refund is banked like any credit";
  EXPECT_FALSE(CharacterUnlocks::is_unlocked("fabe"));
}

}  // namespace
}  // namespace quillon
