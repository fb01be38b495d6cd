/*
 * Exercises the layer that keeps one settings file in memory, saves it together with a backup
 * copy, and chooses between the two when reading. Each scenario saves a good state, changes the
 * files behind the store's back, and calls forget so that the next file() reads from disk. What
 * was logged and what a later save leaves on disk are then checked.
 */
#include "core/settings/settings_store.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/log_capture.hpp"
#include "support/storage_scope.hpp"

namespace quillon {
namespace {

using testing::LogCapture;
using testing::StorageScope;

constexpr const char* NAME = "TEST.cfg";

// The %d in each message is filled with the error code, as the EILSEQ warning further down shows.
SettingsStore make_store() {
  return SettingsStore(NAME, "Could not read the test file (%d); starting empty",
                       "Could not save the test file (%d)");
}

TEST(SettingsStore, AFileThatCannotBeUsedIsReadFromItsLastGoodCopyWithAWarningNamingIt) {
  StorageScope storage;
  SettingsStore store = make_store();
  store.file().set_value("s", "k", 7);
  ASSERT_TRUE(store.save());
  const std::string whole = storage.read(NAME);
  // One save writes both files with the same bytes, so the copy is as recent as the file.
  ASSERT_EQ(storage.read("TEST.cfg.bak"), whole);
  const std::string path = storage.file(NAME);

  struct Case {
    std::string damage;
    std::function<void()> apply;
    std::string why;
    bool kept_aside;  // what was there is the player's to recover
  };
  const std::vector<Case> cases = {
      {"removed", [&] { std::filesystem::remove(path); }, "is missing", false},
      {"emptied", [&] { storage.write(NAME, ""); }, "is empty", false},
      {"cut short", [&] { storage.write(NAME, whole.substr(0, whole.size() - 3)); }, "is damaged (cut short)", true},
      {"garbled", [&] { storage.write(NAME, "[s]\nk=?\n"); }, "line 2: bad value", true},
      {"a folder",
       [&] {
         // The regular file has to go first, since a directory cannot be created over it. The
         // inner folder makes it non-empty.
         std::filesystem::remove(path);
         std::filesystem::create_directories(path + "/inside");
       },
       "could not be read (" + std::to_string(EISDIR) + ")", true},
  };
  for (const auto& c : cases) {
    // Damage first, then forget: the store would otherwise go on answering from memory.
    c.apply();
    store.forget();
    LogCapture log;
    EXPECT_EQ(store.file().get_value("s", "k", 0), SettingsValue(7)) << c.damage;
    EXPECT_TRUE(log.contains("[WARN ] " + path + " " + c.why + "; using its last good copy " + path + ".bak"))
        << c.damage << ": " << (log.lines().empty() ? "no warning" : log.lines().front());
    // The copy standing in counts as a successful read, so the store's own "starting empty"
    // message must not follow.
    EXPECT_EQ(log.lines().size(), 1u) << c.damage;

    store.file().set_value("s", "k", 7);
    ASSERT_TRUE(store.save()) << c.damage;
    // The same value was set again, so the repaired file must match the first one byte for byte.
    EXPECT_EQ(storage.read(NAME), whole) << c.damage;
    EXPECT_EQ(storage.exists("TEST.cfg.unreadable"), c.kept_aside) << c.damage;
    // Cleared so that the next case cannot pass or fail on what this one left; remove_all because
    // it may be a folder.
    std::filesystem::remove_all(storage.file("TEST.cfg.unreadable"));
  }
}

TEST(SettingsStore, OnlyACopyThatProvesItselfWholeStandsInAndAFileWrittenBeforeSealsIsTrusted) {
  StorageScope storage;
  SettingsStore store = make_store();
  store.file().set_value("s", "k", 7);
  ASSERT_TRUE(store.save());

  // Written before files were sealed: read as it always was, whatever the copy says.
  storage.write(NAME, "[s]\nk=1\n");
  store.forget();
  LogCapture log;
  // The file says 1 and the copy 7; an intact file without a seal wins over a sealed copy.
  EXPECT_EQ(store.file().get_value("s", "k", 0), SettingsValue(1));
  EXPECT_TRUE(log.lines().empty());

  // A damaged copy of a damaged file: nothing is trusted, as when there is no copy.
  const std::string damaged = SettingsFile::seal("[s]\nk=7\n").substr(0, 12);
  for (const std::string& copy : {damaged, std::string("<none>")}) {
    storage.write(NAME, damaged);
    if (copy == "<none>") {
      std::filesystem::remove(storage.file("TEST.cfg.bak"));
    } else {
      storage.write("TEST.cfg.bak", copy);
    }
    store.forget();
    log.clear();
    EXPECT_TRUE(store.file().empty()) << copy;
    // Two warnings in this order: what is wrong with the file, then the message given to the
    // constructor with its code filled in. Nothing is logged about the copy, even when a damaged
    // one exists.
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"[WARN ] " + storage.file(NAME) + " is damaged (cut short)",
                                        "[WARN ] Could not read the test file (" + std::to_string(EILSEQ) +
                                            "); starting empty"}))
        << copy;
  }
}

}  // namespace
}  // namespace quillon
