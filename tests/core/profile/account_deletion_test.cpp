/*
 * Checks that deletion removes the account's files together with their backup, temporary and
 * set-aside copies and the match journals, clears what was loaded in memory, and returns false
 * when something stays behind. The fixture provides the storage and the sign-in helper, so each
 * test prepares files, runs the deletion and then looks at both the disk and the profile classes.
 */
#include "core/profile/account_deletion.hpp"

#include <gtest/gtest.h>

#include "core/journal/journal_store.hpp"
#include "support/accounts_fixture.hpp"
#include "core/settings/user_prefs.hpp"

namespace quillon {
namespace {

using testing::LogCapture;

class AccountDeletionTest : public testing::AccountsTest {};

TEST_F(AccountDeletionTest, ListsTheFourFilesInDeletionOrder) {
  EXPECT_EQ(AccountDeletion::paths(),
            (std::vector<std::string>{
                storage.file("QUILLON.cfg"), storage.file("QUILLON_ACCOUNT.cfg"),
                storage.file("QUILLON_UNLOCKS.cfg"), storage.file("QUILLON_WALLET.cfg")}));
}

TEST_F(AccountDeletionTest, WithNothingStoredItSucceeds) {
  // A missing file must not count as a failed deletion, so neither an error nor any other line may
  // be logged.
  LogCapture log;
  EXPECT_TRUE(AccountDeletion::delete_everything());
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(AccountDeletionTest, DeletesEverythingAndForgetsWhatWasLoaded) {
  sign_in("g-1");
  CreditWallet::bank(40);
  UnlockStore::record("g-1", "alice");
  UserPrefs::set_music_muted(true);
  storage.write("QUILLON_WALLET.cfg.unreadable", "[g-1]\nbalance=9000\n");
  storage.write("QUILLON_UNLOCKS.cfg.tmp", "half");
  storage.write("unrelated.txt", "kept");
  // Every account's match in progress and last replay, a half-saved one included.
  const std::string match = "QUILLON_MATCH_" + JournalStore::file_id("g-1") + ".journal";
  // This replay belongs to g-2, who never signs in here, so deletion cannot rely on the signed-in
  // account to find the journals.
  const std::string replay = "QUILLON_REPLAY_" + JournalStore::file_id("g-2") + ".journal";
  for (const std::string& name : {match, replay, match + ".tmp"}) storage.write(name, "quillon match journal 1\n");

  EXPECT_TRUE(AccountDeletion::delete_everything());
  for (const std::string& name : {match, replay, match + ".tmp"}) EXPECT_FALSE(storage.exists(name)) << name;
  for (const auto& path : AccountDeletion::paths())
    EXPECT_FALSE(std::filesystem::exists(path)) << path;
  EXPECT_FALSE(storage.exists("QUILLON_WALLET.cfg.unreadable"))
      << "a kept-aside copy is the player's data too";
  EXPECT_FALSE(storage.exists("QUILLON_UNLOCKS.cfg.tmp"));
  for (const char* copy : {"QUILLON.cfg.bak", "QUILLON_ACCOUNT.cfg.bak", "QUILLON_UNLOCKS.cfg.bak",
                           "QUILLON_WALLET.cfg.bak"}) {
    EXPECT_FALSE(storage.exists(copy)) << copy << ": a file would be read back from its copy";
  }
  EXPECT_TRUE(storage.exists("unrelated.txt"));
  // The files are gone by now, so a session, the 40 credits, the unlock or the muted music could
  // only come from memory.
  EXPECT_FALSE(UserSession::has_session());
  EXPECT_EQ(CreditWallet::balance(), 0);
  EXPECT_FALSE(UnlockStore::owns("g-1", "alice"));
  EXPECT_FALSE(UserPrefs::music_muted());
}

TEST_F(AccountDeletionTest, AFileThatCannotBeDeletedIsReported) {
  // Writing a file below this path makes the wallet a folder with content, which cannot be removed
  // as a single entry and fails with ENOTEMPTY.
  storage.write("QUILLON_WALLET.cfg/inside", "not a file");
  LogCapture log;
  EXPECT_FALSE(AccountDeletion::delete_everything());
  const std::string wallet = storage.file("QUILLON_WALLET.cfg");
  EXPECT_TRUE(
      log.contains("[ERROR] Could not delete " + wallet + " (" + std::to_string(ENOTEMPTY) + ")"));
  EXPECT_TRUE(log.contains("[ERROR] " + wallet + " still exists after deletion"));
}

}  // namespace
}  // namespace quillon
