/*
 * Exercises the storage of match journals on real files: saving, loading, finishing, discarding
 * and refusing. Most tests save a generated journal and compare the file with the journal's own
 * text, or load it through another store object so that the answer comes from storage. A store
 * belongs to one account and handles two files, the running match and the last finished one kept
 * for replay. Whether a save appends or writes the file anew depends on what that store object
 * knows about the file, so the order of load and save matters.
 */
#include "core/journal/journal_store.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/platform/private_storage.hpp"
#include "core/rules/game_config.hpp"
#include "support/log_capture.hpp"
#include "support/storage_scope.hpp"

namespace quillon {
namespace {

using testing::StorageScope;

// The same arguments give an equal journal, and a shorter one is the beginning of a longer one for
// the same account. That is what lets a save with one more decision count as an addition. For i =
// 4 the entry is a move to (1, 0) with digest 104.
MatchJournal journal_for(const std::string& account, int decisions) {
  MatchJournal journal;
  journal.rules_version = GameConfig::RULES_VERSION;
  journal.match_key = 77;
  journal.account = account;
  journal.seed = 1234;
  journal.seats = {{"wild_bill", true}, {"alice", false}};
  journal.start_digest = 5;
  for (int i = 0; i < decisions; ++i) {
    JournalEntry entry = JournalEntry::move({i % 3, -(i % 2)});
    entry.digest = static_cast<std::uint64_t>(100 + i);
    journal.entries.push_back(entry);
  }
  return journal;
}

// Tells a file that was extended from one that was replaced: appending keeps the inode, while
// moving a new file into place brings another. A file that cannot be examined gives 0.
ino_t inode_of(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

class JournalStoreTest : public ::testing::Test {
 protected:
  // The store gives a full path, while the test storage is read by bare file name, hence the cut.
  std::string file_of(const JournalStore& store) const {
    return storage.read(std::filesystem::path(store.path()).filename().string());
  }
  std::string replay_of(const JournalStore& store) const {
    return storage.read(std::filesystem::path(store.replay_path()).filename().string());
  }

  StorageScope storage;
};

TEST_F(JournalStoreTest, EachDecisionIsAppendedAndTheStoredTextAlwaysEqualsTheJournal) {
  // Declared before the connection, so it is still alive when the connection that refers to it is
  // destroyed.
  int syncs = 0;
  const ScopedConnection counting = PrivateStorage::changed().connect_scoped([&syncs] { ++syncs; });
  JournalStore store("g-player-1");
  ASSERT_TRUE(store.save(journal_for("g-player-1", 0)));
  EXPECT_EQ(file_of(store), journal_for("g-player-1", 0).to_text());
  const ino_t begun = inode_of(store.path());
  for (int n = 1; n <= 5; ++n) {
    ASSERT_TRUE(store.save(journal_for("g-player-1", n)));
    EXPECT_EQ(file_of(store), journal_for("g-player-1", n).to_text());
  }
  // Appended to the file it began, and the browser told after every write.
  EXPECT_EQ(inode_of(store.path()), begun);
  // One write for the empty journal and one for each of the five decisions.
  EXPECT_EQ(syncs, 6);
  // Saving what is stored already writes nothing.
  ASSERT_TRUE(store.save(journal_for("g-player-1", 5)));
  EXPECT_EQ(syncs, 6);

  // A journal that lost a decision (a move taken back) is written whole.
  ASSERT_TRUE(store.save(journal_for("g-player-1", 4)));
  EXPECT_EQ(file_of(store), journal_for("g-player-1", 4).to_text());
  // A fresh store has nothing in memory, so what it returns must have come from the file.
  const JournalStore::Loaded loaded = JournalStore("g-player-1").load();
  ASSERT_EQ(loaded.status, JournalStore::Status::READ);
  EXPECT_EQ(*loaded.journal, journal_for("g-player-1", 4));
}

TEST_F(JournalStoreTest, ANewRunAppendsToAWholeFileButRewritesOneWithAHalfLine) {
  JournalStore first("g-player-1");
  ASSERT_TRUE(first.save(journal_for("g-player-1", 3)));
  const ino_t begun = inode_of(first.path());
  JournalStore reader("g-player-1");
  // Loading first is what tells this store that the file is whole and holds three decisions. Its
  // next save can then append, which the unchanged inode confirms.
  ASSERT_EQ(reader.load().journal->entries.size(), 3u);
  ASSERT_TRUE(reader.save(journal_for("g-player-1", 4)));
  EXPECT_EQ(inode_of(first.path()), begun);
  EXPECT_EQ(file_of(reader), journal_for("g-player-1", 4).to_text());

  const std::string name = std::filesystem::path(first.path()).filename().string();
  // Imitates a write cut off in the middle: four whole decisions and then a piece without digest
  // or line end. Loading keeps the four and drops the piece.
  storage.write(name, journal_for("g-player-1", 4).to_text() + "move 1,");
  JournalStore after_crash("g-player-1");
  const JournalStore::Loaded loaded = after_crash.load();
  ASSERT_EQ(loaded.status, JournalStore::Status::READ);
  EXPECT_EQ(loaded.journal->entries.size(), 4u);
  // Appending here would join the fifth decision to the leftover "move 1," and spoil both, so the
  // file has to be written anew.
  ASSERT_TRUE(after_crash.save(journal_for("g-player-1", 5)));
  EXPECT_EQ(file_of(after_crash), journal_for("g-player-1", 5).to_text());
  // A store that never read the file cannot know what it holds, so it writes it whole.
  JournalStore blind("g-player-1");
  storage.write(name, journal_for("g-player-1", 5).to_text() + "end = 00");
  ASSERT_TRUE(blind.save(journal_for("g-player-1", 6)));
  EXPECT_EQ(file_of(blind), journal_for("g-player-1", 6).to_text());
}

TEST_F(JournalStoreTest, AFinishedMatchIsKeptForItsReplayAndADiscardedOneIsGone) {
  JournalStore store("g-player-1");
  ASSERT_TRUE(store.save(journal_for("g-player-1", 2)));
  ASSERT_TRUE(store.finish());
  // Finishing takes the match out of the running slot: it can no longer be resumed, only replayed.
  EXPECT_EQ(store.load().status, JournalStore::Status::NONE);
  ASSERT_EQ(store.load_replay().status, JournalStore::Status::READ);
  EXPECT_EQ(*store.load_replay().journal, journal_for("g-player-1", 2));

  // The next match keeps the last replay until it ends itself.
  ASSERT_TRUE(store.save(journal_for("g-player-1", 1)));
  EXPECT_EQ(store.load_replay().journal->entries.size(), 2u);
  ASSERT_TRUE(store.discard());
  EXPECT_EQ(store.load().status, JournalStore::Status::NONE);
  // Discarding removes the running match alone; the replay of the earlier one keeps its two
  // decisions.
  EXPECT_EQ(store.load_replay().journal->entries.size(), 2u);
  EXPECT_FALSE(store.finish());  // nothing left to file away

  ASSERT_TRUE(store.save(journal_for("g-player-1", 5)));
  ASSERT_TRUE(store.finish());
  // A second finished match takes the place of the first, so the count goes from two to five.
  EXPECT_EQ(store.load_replay().journal->entries.size(), 5u);
}

TEST_F(JournalStoreTest, EachAccountHasItsOwnJournalsAndNeverReadsAnothers) {
  JournalStore ada("g-ada");
  JournalStore guest("guest-1700000000-0042");
  ASSERT_TRUE(ada.save(journal_for("g-ada", 3)));
  ASSERT_TRUE(guest.save(journal_for("guest-1700000000-0042", 1)));
  EXPECT_NE(ada.path(), guest.path());
  EXPECT_EQ(ada.load().journal->entries.size(), 3u);
  EXPECT_EQ(guest.load().journal->entries.size(), 1u);
  EXPECT_EQ(JournalStore("g-bob").load().status, JournalStore::Status::NONE);
  // A journal of one account found under another's name (copied by hand) is not played.
  std::filesystem::copy_file(ada.path(), JournalStore("g-bob").path());
  const JournalStore::Loaded copied = JournalStore("g-bob").load();
  EXPECT_EQ(copied.status, JournalStore::Status::REFUSED);
  EXPECT_EQ(copied.refusal, "The saved match belongs to another account.");
  // An account's journal is never written for another one.
  const testing::LogCapture log;
  EXPECT_FALSE(ada.save(journal_for("g-bob", 4)));
  // The refused save must leave the stored match as it was, with three decisions and not four.
  EXPECT_EQ(ada.load().journal->entries.size(), 3u);

  // An identifier that no file name could hold still gets a file of its own.
  JournalStore odd("a/b\\c:d*?\"<>| e");
  ASSERT_TRUE(odd.save(journal_for("a/b\\c:d*?\"<>| e", 2)));
  // The slash in the identifier must not turn into a subfolder; the file lies directly in the
  // storage folder.
  EXPECT_EQ(std::filesystem::path(odd.path()).parent_path(), std::filesystem::path(PrivateStorage::folder()));
  EXPECT_EQ(odd.load().journal->entries.size(), 2u);
  // The accounts g-ada and guest, the copy made for g-bob, and the odd identifier.
  EXPECT_EQ(JournalStore::every_path().size(), 4u);
}

TEST_F(JournalStoreTest, ABadJournalIsRefusedAndNothingStoredIsTouched) {
  // An unrelated file in the same folder, compared again after the refusal and after the discard.
  storage.write("QUILLON_WALLET.cfg", "[g-ada]\nbalance=40\n");
  JournalStore store("g-ada");
  const std::string name = std::filesystem::path(store.path()).filename().string();
  const std::string hostile = "quillon match journal 1\nrules 1\nmatch zz\n";
  storage.write(name, hostile);
  const JournalStore::Loaded loaded = store.load();
  EXPECT_EQ(loaded.status, JournalStore::Status::REFUSED);
  EXPECT_EQ(loaded.refusal, "The saved match is damaged at line 3 (the match's key).");
  // Loading only reports the damage. The file stays byte for byte until the player's match is
  // discarded explicitly.
  EXPECT_EQ(storage.read(name), hostile);
  EXPECT_EQ(storage.read("QUILLON_WALLET.cfg"), "[g-ada]\nbalance=40\n");
  // Discarding it drops that file alone.
  ASSERT_TRUE(store.discard());
  EXPECT_FALSE(storage.exists(name));
  EXPECT_EQ(storage.read("QUILLON_WALLET.cfg"), "[g-ada]\nbalance=40\n");

  // Something at the path that is no file at all.
  std::filesystem::create_directories(store.path());
  // A folder in the file's place counts as unreadable, which is reported differently from having
  // no saved match.
  EXPECT_EQ(store.load().refusal, "The saved match cannot be read from the device's storage.");
}

TEST_F(JournalStoreTest, WithoutAnAccountOrAFolderNothingIsKept) {
  JournalStore nobody("");
  // Without an account there is no path, so saving fails and loading finds nothing, which is not
  // treated as a refusal.
  EXPECT_EQ(nobody.path(), "");
  EXPECT_FALSE(nobody.save(journal_for("", 1)));
  EXPECT_EQ(nobody.load().status, JournalStore::Status::NONE);
  // An empty folder name turns storage off, even for an account that is otherwise valid.
  PrivateStorage::set_folder("");
  JournalStore ada("g-ada");
  EXPECT_FALSE(ada.save(journal_for("g-ada", 1)));
  EXPECT_EQ(ada.load().status, JournalStore::Status::NONE);
  EXPECT_TRUE(JournalStore::every_path().empty());
}

}  // namespace
}  // namespace quillon
