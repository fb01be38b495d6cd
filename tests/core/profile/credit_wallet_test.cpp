/*
 * Tests the credit wallet: who may bank, how the balance and the lifetime total move, and what
 * survives on disk when a save or a read goes wrong. CreditWallet is called through static
 * functions that act for the signed-in account and keep a cache, so forget_cache is what makes a
 * case read the file again. Stored text is compared through SettingsFile::seal, and damage is made
 * by writing over the file directly. Several cases depend on order: the file is altered first,
 * then the cache dropped, then the balance asked for.
 */
#include "core/profile/credit_wallet.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "support/accounts_fixture.hpp"

namespace quillon {
namespace {

using testing::LogCapture;

class CreditWalletTest : public testing::AccountsTest {};

TEST_F(CreditWalletTest, OnlyASignedInAccountThatIsNotAGuestBanksOrSpends) {
  EXPECT_FALSE(CreditWallet::can_earn());
  EXPECT_EQ(CreditWallet::cannot_earn_reason(), "Sign in to keep the credits you find.");
  // The return value is the amount really kept, so a refusal shows as 0 and not as an error.
  EXPECT_EQ(CreditWallet::bank(10), 0);
  EXPECT_FALSE(CreditWallet::spend(1));
  EXPECT_EQ(CreditWallet::balance(), 0);

  sign_in_as_guest();
  EXPECT_FALSE(CreditWallet::can_earn());
  EXPECT_EQ(CreditWallet::cannot_earn_reason(),
            "Credits need an account — guest progress is not saved.");
  EXPECT_EQ(CreditWallet::bank(10), 0);
  EXPECT_FALSE(CreditWallet::spend(1));
  EXPECT_EQ(CreditWallet::balance(), 0);
  // A refused guest must not even cause a wallet file to be created.
  EXPECT_FALSE(storage.exists("QUILLON_WALLET.cfg"));

  sign_in("g-1");
  EXPECT_TRUE(CreditWallet::can_earn());
  EXPECT_EQ(CreditWallet::cannot_earn_reason(), "");
}

TEST_F(CreditWalletTest, BankingAndSpendingKeepBothNumbersOnDisk) {
  sign_in("g-1");
  // Zero and negative amounts bank nothing, so bank cannot be used to lower a balance.
  EXPECT_EQ(CreditWallet::bank(0), 0);
  EXPECT_EQ(CreditWallet::bank(-5), 0);
  EXPECT_EQ(CreditWallet::bank(30), 30);
  EXPECT_EQ(CreditWallet::bank(12), 12);
  EXPECT_FALSE(CreditWallet::spend(0));
  // 30 + 12 = 42, so 43 is one credit too many and is refused whole; no part of it is taken, which
  // is why 42 still goes through next.
  EXPECT_FALSE(CreditWallet::spend(43));
  EXPECT_TRUE(CreditWallet::spend(42));
  EXPECT_EQ(CreditWallet::balance(), 0);
  EXPECT_EQ(CreditWallet::lifetime_earned(), 42) << "spending never lowers what was earned";
  EXPECT_EQ(storage.read("QUILLON_WALLET.cfg"), SettingsFile::seal("[g-1]\nbalance=0\nlifetime_earned=42\n"));
}

// A match played on after the app was killed may reach its end twice; its credits count once.
TEST_F(CreditWalletTest, AMatchBanksItsCreditsOnceHoweverOftenItEnds) {
  sign_in("g-1");
  EXPECT_EQ(CreditWallet::bank_match("match-a", 12), 12);
  EXPECT_EQ(CreditWallet::bank_match("match-a", 12), 12) << "answered what it banked";
  // The key decides, not the amount: match-a is already banked, so 30 is ignored and the first
  // answer of 12 comes back.
  EXPECT_EQ(CreditWallet::bank_match("match-a", 30), 12);
  EXPECT_EQ(CreditWallet::lifetime_earned(), 12);
  CreditWallet::forget_cache();
  EXPECT_EQ(CreditWallet::bank_match("match-a", 12), 12) << "remembered on disk, with the numbers";
  EXPECT_EQ(CreditWallet::balance(), 12);
  EXPECT_EQ(CreditWallet::bank_match("match-b", 5), 5);
  EXPECT_EQ(CreditWallet::bank_match("", 5), 5) << "a match without a key banks every time";
  // 12 from match-a, 5 from match-b and 5 without a key make 22; the repeated calls added nothing.
  EXPECT_EQ(CreditWallet::lifetime_earned(), 22);
  EXPECT_EQ(CreditWallet::bank_match("match-c", 0), 0);
  // Another account has its own last match.
  sign_in("g-2");
  EXPECT_EQ(CreditWallet::bank_match("match-b", 5), 5);
  sign_in_as_guest();
  EXPECT_EQ(CreditWallet::bank_match("match-d", 5), 0);
}

TEST_F(CreditWalletTest, EachAccountKeepsItsOwnCreditsAcrossSigningOutAndIn) {
  sign_in("g-1");
  CreditWallet::bank(25);
  sign_in("g-2");
  EXPECT_EQ(CreditWallet::balance(), 0);
  CreditWallet::bank(5);
  UserSession::sign_out();
  EXPECT_EQ(CreditWallet::balance(), 0);
  sign_in("g-1");
  // Without this the 25 could come from memory; dropping the cache proves that it was stored under
  // g-1.
  CreditWallet::forget_cache();
  EXPECT_EQ(CreditWallet::balance(), 25);
  EXPECT_EQ(CreditWallet::lifetime_earned(), 25);
}

TEST_F(CreditWalletTest, AnUnreadableWalletIsNeverSilentlyWiped) {
  // The numbers stand before the damaged line, yet none of them is used: one unreadable line makes
  // the whole file count as unreadable.
  const std::string original = "[g-1]\nbalance=900\nlifetime_earned=1200\n\x7f\x7f garbage\n";
  storage.write("QUILLON_WALLET.cfg", original);
  sign_in("g-1");
  LogCapture log;
  EXPECT_EQ(CreditWallet::balance(), 0);
  EXPECT_TRUE(log.contains("[WARN ] Could not read the wallet (" + std::to_string(EILSEQ) +
                           "); starting from zero"));
  // This is the first save after the failed read, and it must put the old text aside before
  // writing the new file, or the 900 credits would be gone for good.
  EXPECT_EQ(CreditWallet::bank(3), 3);
  EXPECT_EQ(storage.read("QUILLON_WALLET.cfg.unreadable"), original);
  EXPECT_EQ(storage.read("QUILLON_WALLET.cfg"), SettingsFile::seal("[g-1]\nbalance=3\nlifetime_earned=3\n"));
}

TEST_F(CreditWalletTest, AFailedSaveIsWarnedAboutAndTheCreditsHoldForTheRun) {
  sign_in("g-1");
  // A directory now sits where the temporary file of the save would be opened, which is why the
  // error expected below is EISDIR.
  std::filesystem::create_directories(storage.file("QUILLON_WALLET.cfg.tmp/x"));
  LogCapture log;
  EXPECT_EQ(CreditWallet::bank(7), 7);
  EXPECT_TRUE(log.contains("[WARN ] Could not save the wallet (" + std::to_string(EISDIR) + ")"));
  EXPECT_EQ(CreditWallet::balance(), 7);
}

// One bad write or one damaged sector must never cost the balance: every strict beginning
// of a saved wallet and a changed digit are refused, named, and the last good copy read.
TEST_F(CreditWalletTest, AWalletCutShortOrAlteredIsReadFromItsLastGoodCopy) {
  sign_in("g-1");
  ASSERT_EQ(CreditWallet::bank(500), 500);
  const std::string path = storage.file(CreditWallet::FILE_NAME);
  const std::string whole = storage.read(CreditWallet::FILE_NAME);
  // The very first save already leaves a second copy, and the loop below depends on it.
  ASSERT_EQ(storage.read(std::string(CreditWallet::FILE_NAME) + ".bak"), whole);

  struct Damage {
    std::string text;
    std::string why;
  };
  std::vector<Damage> damage;
  // The length stops one short of the whole text, so each entry really is cut; length 0 has its
  // own wording in the warning.
  for (std::size_t length = 0; length < whole.size(); ++length) {
    damage.push_back({whole.substr(0, length), length == 0 ? "is empty" : "is damaged (cut short)"});
  }
  std::string altered = whole;
  // The text balance= is 8 characters long, so this hits the first digit and turns 500 into 900.
  // The length stays the same, so only the checksum can tell.
  altered[altered.find("balance=500") + 8] = '9';
  damage.push_back({altered, "is damaged (altered: its checksum does not match)"});

  for (const auto& [text, why] : damage) {
    // Only the main file is overwritten; the copy beside it stays good for all the rounds.
    storage.write(CreditWallet::FILE_NAME, text);
    CreditWallet::forget_cache();
    LogCapture log;
    EXPECT_EQ(CreditWallet::balance(), 500) << text.size() << " bytes: " << text;
    EXPECT_EQ(CreditWallet::lifetime_earned(), 500) << text.size() << " bytes";
    EXPECT_TRUE(log.contains("[WARN ] " + path + " " + why + "; using its last good copy " + path + ".bak"))
        << text.size() << " bytes: " << (log.lines().empty() ? "no warning" : log.lines().front());
  }

  // The next save writes both whole again; what was damaged is kept aside.
  EXPECT_EQ(CreditWallet::bank(1), 1);
  // The altered text was the last entry in the list, so it is the one found on disk when this save
  // puts the damaged file aside.
  EXPECT_EQ(storage.read("QUILLON_WALLET.cfg.unreadable"), altered);
  EXPECT_EQ(storage.read(CreditWallet::FILE_NAME),
            SettingsFile::seal("[g-1]\nbalance=501\nlifetime_earned=501\n"));
  EXPECT_EQ(storage.read(std::string(CreditWallet::FILE_NAME) + ".bak"),
            storage.read(CreditWallet::FILE_NAME));
}

TEST_F(CreditWalletTest, HandEditedNumbersAreReadWithinRange) {
  // This text carries no seal and is still read. A negative balance becomes 0, a total too large
  // for an int becomes the largest int, and a word in place of a number becomes 0.
  storage.write("QUILLON_WALLET.cfg",
                "[g-1]\nbalance=-40\nlifetime_earned=99999999999\n[g-2]\nbalance=\"lots\"\n");
  sign_in("g-1");
  EXPECT_EQ(CreditWallet::balance(), 0);
  EXPECT_EQ(CreditWallet::lifetime_earned(), std::numeric_limits<int>::max());
  EXPECT_FALSE(CreditWallet::spend(1));
  // The balance has room, so the full 1 is reported although the lifetime total is already at its
  // top and stays there instead of overflowing.
  EXPECT_EQ(CreditWallet::bank(1), 1);
  EXPECT_EQ(CreditWallet::lifetime_earned(), std::numeric_limits<int>::max());
  sign_in("g-2");
  EXPECT_EQ(CreditWallet::balance(), 0);
}

}  // namespace
}  // namespace quillon
