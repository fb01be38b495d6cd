// Purchases, rewards and the end of a match whose saves fail or were cut short: nothing may
// be paid for twice, given away or kept in part.

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "support/accounts_fixture.hpp"
#include "support/match_setup.hpp"
#include "core/profile/account_rewards.hpp"
#include "core/profile/achievements.hpp"
#include "core/rules/character.hpp"
#include "core/profile/character_unlocks.hpp"
#include "core/profile/credit_wallet.hpp"
#include "core/profile/powerup_unlocks.hpp"
#include "core/profile/unlock_store.hpp"
#include "core/rules/game_config.hpp"

namespace quillon {
namespace {

// Lets a case make the saves of one file fail while the other still works, and then start over
// from what is on disk. The wallet and the unlocks are separate files, so a purchase or an award
// can be caught with one half stored.
class PurchaseSafetyTest : public testing::AccountsTest {
 protected:
  // A folder where the temporary file of a save would go makes every save of that file fail.
  void block_saves_of(const std::string& file_name) {
    std::filesystem::create_directories(storage.file(file_name + ".tmp/x"));
  }
  void allow_saves_of(const std::string& file_name) {
    // The folder holds another one, so a plain remove would fail on it; remove_all takes both.
    std::filesystem::remove_all(storage.file(file_name + ".tmp"));
  }
  // Stands in for a new run of the app: with both caches gone, the next question is answered from
  // the files.
  static void restart() {
    CreditWallet::forget_cache();
    UnlockStore::forget_cache();
  }
};

TEST_F(PurchaseSafetyTest, APurchaseWhoseSpendCannotBeStoredIsRefusedAndChangesNothing) {
  sign_in("g-1");
  ASSERT_EQ(CreditWallet::bank(1000), 1000);
  // The block comes after banking, so the 1000 is already on disk and only the spending that
  // follows cannot be saved.
  block_saves_of(CreditWallet::FILE_NAME);

  EXPECT_FALSE(CharacterUnlocks::purchase("kael_vorne"));
  EXPECT_FALSE(PowerupUnlocks::purchase("engage"));
  // Spending is stricter than banking: bank keeps its credits in memory when the save fails, but a
  // spend that cannot be stored is refused.
  EXPECT_FALSE(CreditWallet::spend(10));
  EXPECT_EQ(CreditWallet::balance(), 1000);
  EXPECT_FALSE(CharacterUnlocks::is_unlocked("kael_vorne"));
  EXPECT_FALSE(PowerupUnlocks::is_unlocked("engage"));

  // The same three answers must hold from disk, or the refusal would have been true only in
  // memory.
  restart();
  EXPECT_EQ(CreditWallet::balance(), 1000);
  EXPECT_FALSE(CharacterUnlocks::is_unlocked("kael_vorne"));
  EXPECT_FALSE(PowerupUnlocks::is_unlocked("engage"));
}

TEST_F(PurchaseSafetyTest, AnAchievementRewardIsPaidOnlyOnceItsRecordIsStored) {
  sign_in("g-1");
  block_saves_of(UnlockStore::FILE_NAME);
  EXPECT_FALSE(Achievements::award("first_match_win"));
  // The achievement must stay unearned after the failure, otherwise the second attempt below would
  // be turned away and the reward lost.
  EXPECT_FALSE(Achievements::is_earned("first_match_win"));
  EXPECT_EQ(CreditWallet::balance(), 0);
  EXPECT_TRUE(back_end->unlocked.empty());

  restart();
  allow_saves_of(UnlockStore::FILE_NAME);
  EXPECT_TRUE(Achievements::award("first_match_win"));
  EXPECT_FALSE(Achievements::award("first_match_win"));
  // The award is refused once from memory just above and once more from disk after this, so the
  // reward of 20 is paid a single time.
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
  // The price had already been taken, 550 - 500 = 50, so delivering the card must not charge
  // again.
  EXPECT_EQ(CreditWallet::balance(), 50);
  // The pending line is gone once the purchase is settled; if it stayed, each later load would
  // settle it again.
  EXPECT_EQ(storage.read(CreditWallet::FILE_NAME),
            SettingsFile::seal("[g-1]\nbalance=50\nlifetime_earned=550\n"));

  // Unlocks that cannot be stored at all: the price comes back instead.
  restart();
  storage.write(CreditWallet::FILE_NAME,
                "[g-1]\nbalance=50\nlifetime_earned=550\npending:alice=200\n");
  block_saves_of(UnlockStore::FILE_NAME);
  testing::LogCapture log;
  EXPECT_FALSE(CharacterUnlocks::is_unlocked("alice"));
  // The price in the pending line is added back, 50 + 200 = 250.
  EXPECT_EQ(CreditWallet::balance(), 250);
  EXPECT_TRUE(log.contains("[ERROR] Unlock for alice did not persist; refunding 200"));
  // A second start must not refund again: 250 and not 450 shows that the pending line was cleared
  // together with the refund.
  restart();
  EXPECT_FALSE(CharacterUnlocks::is_unlocked("alice"));
  EXPECT_EQ(CreditWallet::balance(), 250);
}

TEST_F(PurchaseSafetyTest, AnAwardCutShortIsFinishedOnTheNextLoadAndNeverPaidAgain) {
  // Killed after the wallet took the reward and the marks, before the unlocks were saved.
  const std::string cut_short =
      "[g-1]\nbalance=20\nlifetime_earned=20\npending:achievement:first_match_win=-20\n"
      "pending-value:meta:characters_won_with=[\"alice\"]\n";
  // The pending amount is negative because credits were given rather than taken: -20 marks a
  // reward already counted in the balance. The pending-value line carries a mark that still has to
  // reach the unlocks.
  storage.write(CreditWallet::FILE_NAME, cut_short);
  sign_in("g-1");
  EXPECT_TRUE(Achievements::is_earned("first_match_win"));
  EXPECT_FALSE(Achievements::award("first_match_win"));
  EXPECT_EQ(CreditWallet::balance(), 20);
  // The mark arrives along with the achievement, so the two halves of the unlocks are finished
  // together.
  EXPECT_EQ(UnlockStore::config().get_value("g-1", Achievements::WON_WITH_KEY, 0).as_string_list(),
            (std::vector<std::string>{"alice"}));
  EXPECT_EQ(storage.read(CreditWallet::FILE_NAME),
            SettingsFile::seal("[g-1]\nbalance=20\nlifetime_earned=20\n"));

  // Unlocks that cannot be stored at all: the reward is taken back, to be earned again.
  restart();
  storage.write(CreditWallet::FILE_NAME, cut_short);
  // The first half of this test stored the achievement. Both the file and its .bak have to go,
  // since the copy alone could bring it back.
  std::filesystem::remove(storage.file(UnlockStore::FILE_NAME));
  std::filesystem::remove(storage.file(std::string(UnlockStore::FILE_NAME) + ".bak"));
  block_saves_of(UnlockStore::FILE_NAME);
  testing::LogCapture log;
  EXPECT_FALSE(Achievements::is_earned("first_match_win"));
  EXPECT_EQ(CreditWallet::balance(), 0);
  // Taking a reward back lowers the lifetime total as well, 20 - 20 = 0, unlike a purchase refund,
  // which is banked and raises it.
  EXPECT_EQ(CreditWallet::lifetime_earned(), 0);
  EXPECT_TRUE(log.contains("[ERROR] achievement:first_match_win did not persist; taking back 20 credits"));
  allow_saves_of(UnlockStore::FILE_NAME);
  EXPECT_TRUE(Achievements::award("first_match_win"));
  EXPECT_EQ(CreditWallet::balance(), 20);
}

TEST_F(PurchaseSafetyTest, AnAwardWhoseRecordDoesNotStayTakesItsRewardBack) {
  sign_in("g-1");
  // The wallet's save goes through, the unlocks' does not.
  block_saves_of(UnlockStore::FILE_NAME);
  testing::LogCapture log;
  EXPECT_FALSE(Achievements::award("first_match_win"));
  EXPECT_TRUE(log.contains(
      "[ERROR] Achievement Last One Standing did not persist; taking back its reward of 20"));
  // Success may be announced only after the record is stored, so this line must be missing here.
  EXPECT_FALSE(log.contains("[INFO ] Achievement earned: Last One Standing"));
  EXPECT_EQ(CreditWallet::balance(), 0);
  restart();
  EXPECT_EQ(CreditWallet::balance(), 0);
  // Nothing may stay pending after the reward is taken back, or the next load would take 20 away a
  // second time.
  EXPECT_EQ(storage.read(CreditWallet::FILE_NAME).find("pending"), std::string::npos);
}

TEST_F(PurchaseSafetyTest, TheEndOfAMatchWhoseUnlocksCannotBeStoredKeepsOnlyTheCreditsFound) {
  sign_in("g-1");
  Character winner;
  MatchSetup::set_id(winner, "alice");
  winner.set_steered_by_computer(false);
  block_saves_of(UnlockStore::FILE_NAME);
  AccountRewards rewards;
  // All that happens in this block is stored as one change, so the failing unlocks save shows up
  // only when the block ends.
  rewards.keep_as_one([&] {
    EXPECT_EQ(rewards.bank_credits(130), 130);
    rewards.match_ended(winner);
    rewards.match_won(winner);
    EXPECT_EQ(CreditWallet::balance(), 150) << "inside the change its reward is already counted";
  });
  // 130 found and 20 as reward made 150 inside the change. The unlocks could not be stored, so the
  // 20 goes back and the credits found stay.
  EXPECT_EQ(CreditWallet::balance(), 130);
  EXPECT_FALSE(Achievements::is_earned("first_match_win"));
  EXPECT_FALSE(Achievements::is_earned("nest_egg"));
  EXPECT_TRUE(rewards.earned().empty()) << "the match's summary tells only what was kept";
  EXPECT_EQ(rewards.credits_banked(), 130);
  // The back end is told after storing, so a failed save must leave it with neither unlocks nor
  // progress steps.
  EXPECT_TRUE(back_end->unlocked.empty());
  EXPECT_TRUE(back_end->steps_set.empty());

  restart();
  allow_saves_of(UnlockStore::FILE_NAME);
  EXPECT_EQ(CreditWallet::balance(), 130);
  EXPECT_EQ(CreditWallet::lifetime_earned(), 130);
  EXPECT_FALSE(Achievements::is_earned("first_match_win"));
  // The same win is reported again now that saving works; it earns what was lost before, and 130 +
  // 20 = 150.
  rewards.keep_as_one([&] { rewards.match_won(winner); });
  EXPECT_EQ(CreditWallet::balance(), 150);
  EXPECT_TRUE(Achievements::is_earned("first_match_win"));
  EXPECT_TRUE(Achievements::is_earned("nest_egg"));
  EXPECT_EQ(back_end->unlocked, (std::vector<std::string>{"ACH_FIRST_MATCH_WIN", "ACH_NEST_EGG"}));
}

TEST_F(PurchaseSafetyTest, BuyingTheLastCardEarnsWellArmedWithinThePurchase) {
  sign_in("g-1");
  // Five cards at 500 each cost 2500, so the last purchase is covered exactly.
  CreditWallet::bank(2500);
  for (const auto card : GameConfig::COMMUNITY_POWERUPS) {
    ASSERT_TRUE(PowerupUnlocks::purchase(std::string(card)));
  }
  // No hook was called: a crash right after the purchase cannot lose the achievement.
  EXPECT_TRUE(Achievements::is_earned("well_armed"));
  EXPECT_EQ(back_end->unlocked, (std::vector<std::string>{"ACH_WELL_ARMED"}));
}

TEST_F(PurchaseSafetyTest, BankReportsOnlyWhatFitsUnderTheTopOfTheRange) {
  const int most = std::numeric_limits<int>::max();
  // Starts 5 below the largest int, so banking 10 has room for 5. The answer must be that 5, and
  // once the top is reached it must be 0, with no wrap to a negative balance.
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
