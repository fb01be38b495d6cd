// Purchases and rewards whose saves fail: nothing may be paid for twice or given away.

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>

#include "support/accounts_fixture.hpp"
#include "core/profile/achievements.hpp"
#include "core/profile/character_unlocks.hpp"
#include "core/profile/credit_wallet.hpp"
#include "core/profile/powerup_unlocks.hpp"
#include "core/profile/unlock_store.hpp"

namespace quillon {
namespace {

class PurchaseSafetyTest : public testing::AccountsTest {
 protected:
  // A folder where the temporary file of a save would go makes every save of that file fail.
  void block_saves_of(const std::string& file_name) {
    std::filesystem::create_directories(storage.file(file_name + ".tmp/x"));
  }
  void allow_saves_of(const std::string& file_name) {
    std::filesystem::remove_all(storage.file(file_name + ".tmp"));
  }
  static void restart() {
    CreditWallet::forget_cache();
    UnlockStore::forget_cache();
  }
};

TEST_F(PurchaseSafetyTest, APurchaseWhoseSpendCannotBeStoredIsRefusedAndChangesNothing) {
  sign_in("g-1");
  ASSERT_EQ(CreditWallet::bank(1000), 1000);
  block_saves_of(CreditWallet::FILE_NAME);

  EXPECT_FALSE(CharacterUnlocks::purchase("kael_vorne"));
  EXPECT_FALSE(PowerupUnlocks::purchase("engage"));
  EXPECT_FALSE(CreditWallet::spend(10));
  EXPECT_EQ(CreditWallet::balance(), 1000);
  EXPECT_FALSE(CharacterUnlocks::is_unlocked("kael_vorne"));
  EXPECT_FALSE(PowerupUnlocks::is_unlocked("engage"));

  restart();
  EXPECT_EQ(CreditWallet::balance(), 1000);
  EXPECT_FALSE(CharacterUnlocks::is_unlocked("kael_vorne"));
  EXPECT_FALSE(PowerupUnlocks::is_unlocked("engage"));
}

TEST_F(PurchaseSafetyTest, AnAchievementRewardIsPaidOnlyOnceItsRecordIsStored) {
  sign_in("g-1");
  block_saves_of(UnlockStore::FILE_NAME);
  EXPECT_FALSE(Achievements::award("first_match_win"));
  EXPECT_FALSE(Achievements::is_earned("first_match_win"));
  EXPECT_EQ(CreditWallet::balance(), 0);
  EXPECT_TRUE(back_end->unlocked.empty());

  restart();
  allow_saves_of(UnlockStore::FILE_NAME);
  EXPECT_TRUE(Achievements::award("first_match_win"));
  EXPECT_FALSE(Achievements::award("first_match_win"));
  restart();
  EXPECT_FALSE(Achievements::award("first_match_win"));
  EXPECT_EQ(CreditWallet::balance(), 20);
  EXPECT_EQ(back_end->unlocked.size(), 1u);
}

TEST_F(PurchaseSafetyTest, APurchaseCutShortIsSettledOnTheNextLoad) {
  // Killed after the spend was saved, before the unlock was: the next run delivers it.
  storage.write(CreditWallet::FILE_NAME,
                "[g-1]\nbalance=50\nlifetime_earned=550\npending:powerup:engage=500\n");
  sign_in("g-1");
  EXPECT_TRUE(PowerupUnlocks::is_unlocked("engage"));
  EXPECT_EQ(CreditWallet::balance(), 50);
  EXPECT_EQ(storage.read(CreditWallet::FILE_NAME),
            SettingsFile::seal("[g-1]\nbalance=50\nlifetime_earned=550\n"));

  // Unlocks that cannot be stored at all: the price comes back instead.
  restart();
  storage.write(CreditWallet::FILE_NAME,
                "[g-1]\nbalance=50\nlifetime_earned=550\npending:alice=200\n");
  block_saves_of(UnlockStore::FILE_NAME);
  testing::LogCapture log;
  EXPECT_FALSE(CharacterUnlocks::is_unlocked("alice"));
  EXPECT_EQ(CreditWallet::balance(), 250);
  EXPECT_TRUE(log.contains("[ERROR] Unlock for alice did not persist; refunding 200"));
  restart();
  EXPECT_FALSE(CharacterUnlocks::is_unlocked("alice"));
  EXPECT_EQ(CreditWallet::balance(), 250);
}

TEST_F(PurchaseSafetyTest, BankReportsOnlyWhatFitsUnderTheTopOfTheRange) {
  const int most = std::numeric_limits<int>::max();
  storage.write(CreditWallet::FILE_NAME, "[g-1]\nbalance=" + std::to_string(most - 5) +
                                             "\nlifetime_earned=" + std::to_string(most - 5) +
                                             "\n");
  sign_in("g-1");
  EXPECT_EQ(CreditWallet::bank(10), 5);
  EXPECT_EQ(CreditWallet::balance(), most);
  EXPECT_EQ(CreditWallet::bank(10), 0);
  EXPECT_EQ(CreditWallet::balance(), most);
}

}  // namespace
}  // namespace quillon
