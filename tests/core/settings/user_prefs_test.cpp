/*
 * Exercises preferences as a cached copy of one settings file: reads answer from the cache, and
 * each accepted set changes it and tries to save the file. StorageScope gives a test its own
 * folder, and forget_cache forces the next read back to disk, which is how a test proves what was
 * really saved. SettingsFile::seal builds the text a saved file should hold, though files written
 * here without it load as well. Failures to read or save show up as log warnings while the
 * preferences stay usable.
 */
#include "core/settings/user_prefs.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "core/settings/settings_file.hpp"
#include "support/storage_scope.hpp"
#include "support/log_capture.hpp"

namespace quillon {
namespace {

using testing::LogCapture;
using testing::StorageScope;

TEST(UserPrefs, DefaultsHoldWithoutAFileAndNoFileIsMadeUntilAValueIsSet) {
  StorageScope storage;
  LogCapture log;
  EXPECT_TRUE(UserPrefs::hints_enabled());
  EXPECT_TRUE(UserPrefs::confirm_moves());
  EXPECT_DOUBLE_EQ(UserPrefs::music_volume(), 0.7);
  EXPECT_FALSE(UserPrefs::music_muted());
  EXPECT_TRUE(UserPrefs::haptics_enabled());
  // An unknown key gives back the fallback passed in, with its type.
  EXPECT_EQ(UserPrefs::get_value("something_else", 3), SettingsValue(3));
  // Checked after all the reads above, so a read that created the file would be caught.
  EXPECT_FALSE(storage.exists("QUILLON.cfg"));
  EXPECT_TRUE(log.lines().empty()) << "a missing file is no error";
  EXPECT_EQ(UserPrefs::path(), storage.file("QUILLON.cfg"));
}

TEST(UserPrefs, EverySetSavesEveryValueTheFileHeldOrThatWasSet) {
  StorageScope storage;
  // future_key has no accessor of its own; it stands for a key that must survive a save untouched.
  storage.write("QUILLON.cfg", "[player]\nconfirm_moves=false\nfuture_key=\"kept\"\n");
  UserPrefs::set_music_volume(0.25);
  UserPrefs::set_haptics_enabled(false);
  // Keys already in the file keep their order and new ones follow in the order they were set.
  // Defaults are not written, so hints_enabled is absent.
  EXPECT_EQ(storage.read("QUILLON.cfg"),
            SettingsFile::seal("[player]\n"
                               "confirm_moves=false\n"
                               "future_key=\"kept\"\n"
                               "music_volume=0.25\n"
                               "haptics_enabled=false\n"));
  // Without this the reads below would be answered from memory and say nothing about the file.
  UserPrefs::forget_cache();
  EXPECT_FALSE(UserPrefs::confirm_moves());
  EXPECT_DOUBLE_EQ(UserPrefs::music_volume(), 0.25);
  EXPECT_FALSE(UserPrefs::haptics_enabled());
  EXPECT_TRUE(UserPrefs::hints_enabled());
}

TEST(UserPrefs, SeesAChangeOnDiskOnlyAfterTheCacheIsDropped) {
  StorageScope storage;
  UserPrefs::set_hints_enabled(false);
  // Changes the file behind the cache, so the next read must still give the false that was set.
  storage.write("QUILLON.cfg", "[player]\nhints_enabled=true\nmusic_muted=true\n");
  EXPECT_FALSE(UserPrefs::hints_enabled());
  UserPrefs::forget_cache();
  EXPECT_TRUE(UserPrefs::hints_enabled());
  EXPECT_TRUE(UserPrefs::music_muted());
}

TEST(UserPrefs, FightOddsShowUntilTurnedOffAndTheChoiceIsKept) {
  StorageScope storage;
  EXPECT_TRUE(UserPrefs::show_fight_odds());
  UserPrefs::set_show_fight_odds(false);
  EXPECT_EQ(storage.read("QUILLON.cfg"), SettingsFile::seal("[player]\nshow_fight_odds=false\n"));
  UserPrefs::forget_cache();
  EXPECT_FALSE(UserPrefs::show_fight_odds());
  // The integer 1 is not a boolean. Since false was the last choice, a true here can only come
  // from the default.
  storage.write("QUILLON.cfg", "[player]\nshow_fight_odds=1\n");
  UserPrefs::forget_cache();
  EXPECT_TRUE(UserPrefs::show_fight_odds()) << "a value of the wrong type reads as the default";
}

TEST(UserPrefs, VolumeStaysBetweenZeroAndOneAndWrongTypesReadAsDefaults) {
  StorageScope storage;
  storage.write("QUILLON.cfg", "[player]\nmusic_volume=3\nhints_enabled=\"no\"\n");
  // The integer 3 is accepted as a real and then limited to 1.0, whereas the string under
  // hints_enabled is ignored.
  EXPECT_DOUBLE_EQ(UserPrefs::music_volume(), 1.0);
  EXPECT_TRUE(UserPrefs::hints_enabled());
  UserPrefs::set_music_volume(-2.0);
  EXPECT_DOUBLE_EQ(UserPrefs::music_volume(), 0.0);
  UserPrefs::set_music_volume(1.0);
  UserPrefs::forget_cache();
  // A volume of 1.0 must be saved with its decimal point, or it would load as an integer. The
  // fallback is the integer 0, so a missing key cannot pass as a real.
  EXPECT_TRUE(UserPrefs::get_value(UserPrefs::MUSIC_VOLUME, 0).is_real());
}

TEST(UserPrefs, KeysAndStringsWithAwkwardCharactersRoundTripOrAreRefused) {
  StorageScope storage;
  const std::string awkward = "say \"hi\" \\ a=b ]\nnext line";
  // Brackets in the key are refused, while the same value under a plain key is accepted: the
  // limits apply to keys, and strings are escaped.
  EXPECT_FALSE(UserPrefs::set_value("note [x]", awkward));
  EXPECT_TRUE(UserPrefs::set_value("note", awkward));
  EXPECT_FALSE(UserPrefs::set_value("bad=key", 1));
  EXPECT_FALSE(UserPrefs::set_value("bad\nkey", 1));
  UserPrefs::forget_cache();
  EXPECT_EQ(UserPrefs::get_value("note", "").as_string(), awkward);
}

TEST(UserPrefs, AnUnreadableFileIsWarnedAboutThenMovedAsideBeforeTheFirstSave) {
  StorageScope storage;
  // The volume line is well formed, yet the read below gives 0.7 and not 0.2: one bad line
  // discards the whole file.
  const std::string garbled = "[player]\nmusic_volume=0.2\n\x01 garbage\n";
  storage.write("QUILLON.cfg", garbled);
  LogCapture log;
  EXPECT_DOUBLE_EQ(UserPrefs::music_volume(), 0.7);
  EXPECT_TRUE(log.contains("[WARN ] Could not read preferences (" + std::to_string(EILSEQ) +
                           "); using defaults"))
      << (log.lines().empty() ? "" : log.lines().back());
  EXPECT_EQ(storage.read("QUILLON.cfg"), garbled) << "reading must not touch it";

  // Only a save moves the broken file aside, and the new file starts from defaults, so the 0.2 is
  // not carried over.
  UserPrefs::set_music_muted(true);
  EXPECT_EQ(storage.read("QUILLON.cfg.unreadable"), garbled);
  EXPECT_EQ(storage.read("QUILLON.cfg"), SettingsFile::seal("[player]\nmusic_muted=true\n"));
  EXPECT_TRUE(log.contains("[WARN ] Kept the unreadable " + storage.file("QUILLON.cfg") + " as " +
                           storage.file("QUILLON.cfg.unreadable")));

  // A second broken file later never replaces the copy kept the first time.
  storage.write("QUILLON.cfg", "broken again");
  // The cache must go first, or the save would not learn that the file on disk is broken again.
  UserPrefs::forget_cache();
  UserPrefs::set_music_muted(false);
  EXPECT_EQ(storage.read("QUILLON.cfg.unreadable"), garbled);
  // The plain name is taken by the first copy, so the second gets a number.
  EXPECT_EQ(storage.read("QUILLON.cfg.unreadable.2"), "broken again");
}

TEST(UserPrefs, AFailedSaveIsWarnedAboutAndTheValueHoldsForTheRun) {
  StorageScope storage;
  // A folder stands where the save wants its temporary file, so opening that file for writing
  // fails with EISDIR. The blocker inside keeps the folder from being empty and so from being
  // simply removed.
  std::filesystem::create_directories(storage.file("QUILLON.cfg.tmp/blocker"));
  LogCapture log;
  UserPrefs::set_confirm_moves(false);
  EXPECT_EQ(log.count("[WARN ] Could not save preferences (" + std::to_string(EISDIR) + ")"), 1);
  EXPECT_FALSE(UserPrefs::confirm_moves());
  // The failure happens before the real name is touched, so no partial file appears there.
  EXPECT_FALSE(storage.exists("QUILLON.cfg"));
}

TEST(UserPrefs, WithoutAPrivateFolderNothingIsReadOrWritten) {
  // An empty folder name means there is no storage: the path is empty and a save fails with
  // ENOENT.
  PrivateStorage::set_folder("");
  LogCapture log;
  EXPECT_EQ(UserPrefs::path(), "");
  UserPrefs::set_hints_enabled(false);
  EXPECT_FALSE(UserPrefs::hints_enabled()) << "the value holds in memory";
  EXPECT_EQ(log.count("[WARN ] Could not save preferences (" + std::to_string(ENOENT) + ")"), 1);
}

TEST(UserPrefs, ChangingTheFolderDropsTheCopyFromTheOldOne) {
  StorageScope first;
  UserPrefs::set_music_muted(true);
  {
    StorageScope second;
    // The new folder holds no file, so this is the default; a cache kept from the first folder
    // would answer true.
    EXPECT_FALSE(UserPrefs::music_muted());
  }
}

}  // namespace
}  // namespace quillon
