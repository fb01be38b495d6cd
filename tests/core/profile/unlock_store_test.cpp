/*
 * Exercises a store that remembers which keys an account owns and keeps them in one config file.
 * Calls go through static functions, so what has been loaded outlives a single call and is read
 * from disk again after reload(). The fixture's storage lets the tests plant a file, look at the
 * result and check that refused input leaves nothing behind.
 */
#include "core/profile/unlock_store.hpp"

#include <gtest/gtest.h>

#include <cerrno>

#include "support/accounts_fixture.hpp"

namespace quillon {
namespace {

using testing::LogCapture;

class UnlockStoreTest : public testing::AccountsTest {};

TEST_F(UnlockStoreTest, RecordsPerAccountAndRefusesWhatCannotBeStored) {
  EXPECT_FALSE(UnlockStore::owns("", "alice"));
  EXPECT_FALSE(UnlockStore::record("", "alice"));
  // An equals sign in a key or a closing bracket in an account would clash with the file's own
  // [account] and key=value syntax, so record() returns false.
  EXPECT_FALSE(UnlockStore::record("g-1", "bad=key"));
  EXPECT_FALSE(UnlockStore::record("g]1", "alice"));
  EXPECT_FALSE(storage.exists("QUILLON_UNLOCKS.cfg"));

  EXPECT_TRUE(UnlockStore::record("g-1", "alice"));
  EXPECT_TRUE(UnlockStore::record("g-2", "powerup:engage"));
  EXPECT_TRUE(UnlockStore::owns("g-1", "alice"));
  EXPECT_FALSE(UnlockStore::owns("g-2", "alice"));
  EXPECT_EQ(UnlockStore::path(), storage.file("QUILLON_UNLOCKS.cfg"));

  storage.write("QUILLON_UNLOCKS.cfg", "[g-1]\nalice=false\nfabe=\"true\"\n");
  EXPECT_TRUE(UnlockStore::owns("g-1", "alice")) << "the loaded copy until reloaded";
  UnlockStore::reload();
  EXPECT_FALSE(UnlockStore::owns("g-1", "alice"));
  EXPECT_FALSE(UnlockStore::owns("g-1", "fabe")) << "only true counts";
}

TEST_F(UnlockStoreTest, AnUnreadableFileOffersOnlyFreeContentAndIsKeptAside) {
  const std::string original = "[g-1]\nalice=true\nfabe=yes\n";
  storage.write("QUILLON_UNLOCKS.cfg", original);
  LogCapture log;
  EXPECT_FALSE(UnlockStore::owns("g-1", "alice"));
  EXPECT_TRUE(log.contains("[WARN ] Could not read unlocks (" + std::to_string(EILSEQ) +
                           "); only free content is available"));
  EXPECT_TRUE(
      log.contains("[WARN ] " + storage.file("QUILLON_UNLOCKS.cfg") + " line 3: bad value"));
  EXPECT_TRUE(UnlockStore::record("g-1", "malone"));
  // Recording after a failed load writes a new file, so the unreadable text must survive under
  // another name, byte for byte.
  EXPECT_EQ(storage.read("QUILLON_UNLOCKS.cfg.unreadable"), original);
}

}  // namespace
}  // namespace quillon
