/*
 * Checks that storage paths follow the named folder and that successful saves and deletions
 * through UserPrefs and AccountDeletion are announced once per call. The folder is static state,
 * so tests that set it directly clear it again or run inside a StorageScope.
 */
#include "core/platform/private_storage.hpp"

#include <gtest/gtest.h>

#include "core/profile/account_deletion.hpp"
#include "core/settings/user_prefs.hpp"
#include "support/storage_scope.hpp"
#include "support/log_capture.hpp"

namespace quillon {
namespace {

TEST(PrivateStorage, FilesLiveInTheNamedFolderAndNowhereBeforeOneIsNamed) {
  PrivateStorage::set_folder("");
  EXPECT_EQ(PrivateStorage::path_for("QUILLON.cfg"), "");
  const auto before = PrivateStorage::generation();
  PrivateStorage::set_folder("/data/user/quillon");
  EXPECT_EQ(PrivateStorage::path_for("QUILLON.cfg"), "/data/user/quillon/QUILLON.cfg");
  EXPECT_GT(PrivateStorage::generation(), before);
  PrivateStorage::set_folder("");
}

TEST(PrivateStorage, EverySavedOrDeletedFileIsAnnounced) {
  testing::StorageScope storage;
  testing::LogCapture quiet;
  int announced = 0;
  const auto connection = PrivateStorage::changed().connect([&announced] { ++announced; });
  UserPrefs::set_music_volume(0.25);
  EXPECT_EQ(announced, 1);
  UserPrefs::set_music_muted(true);
  EXPECT_EQ(announced, 2);
  // Deleting everything counts as one change, however many files go.
  AccountDeletion::delete_everything();
  EXPECT_EQ(announced, 3);

  // A save that fails changes nothing on disk, so nothing is announced.
  PrivateStorage::set_folder("");
  UserPrefs::forget_cache();
  UserPrefs::set_music_volume(0.5);
  EXPECT_EQ(announced, 3);
  // The listener refers to a local counter, and the signal lives on after this test.
  PrivateStorage::changed().disconnect(connection);
}

}  // namespace
}  // namespace quillon
