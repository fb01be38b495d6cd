// A settings path that is not a regular file must never stall the game on its first read.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <future>

#include "core/settings/settings_file.hpp"
#include "support/storage_scope.hpp"
#include "core/settings/user_prefs.hpp"
#include "support/log_capture.hpp"

namespace quillon {
namespace {

using testing::LogCapture;
using testing::StorageScope;

// Opening a FIFO for reading normally waits until a writer appears, and none does here. The test
// needs the read to come back at once with the defaults, and the next save to move the FIFO away
// and put a regular file in its place.
TEST(SettingsSpecialFile, AFifoCountsAsUnreadableAndIsSetAside) {
  StorageScope storage;
  const std::string fifo = storage.file("QUILLON.cfg");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  UserPrefs::forget_cache();
  LogCapture log;
  // Run on its own thread so that a blocked read can be noticed and ended from here.
  auto read = std::async(std::launch::async, [] { return UserPrefs::hints_enabled(); });
  if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    // Let the stuck reader go before failing, so the test ends.
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
    // The future of std::async waits for its task when destroyed, so the reader has to finish
    // before the test can return.
    read.wait();
    FAIL() << "reading a FIFO as the preferences file blocked";
  }
  EXPECT_TRUE(read.get());
  EXPECT_TRUE(log.contains("[WARN ] Could not read preferences (" + std::to_string(EINVAL) +
                           "); using defaults"));

  // Changing a preference saves the file, which is when the FIFO is renamed.
  UserPrefs::set_hints_enabled(false);
  struct stat info {};
  ASSERT_EQ(::stat(storage.file("QUILLON.cfg.unreadable").c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  ASSERT_EQ(::stat(fifo.c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  // Without this the answer could come from memory and not from the new file.
  UserPrefs::forget_cache();
  EXPECT_FALSE(UserPrefs::hints_enabled());
  UserPrefs::forget_cache();
}

TEST(SettingsSpecialFile, ADeviceIsNotReadAsSettings) {
  SettingsFile file;
  // /dev/zero never reaches an end, so reading until end of file would not stop.
  const auto result = file.load("/dev/zero");
  EXPECT_EQ(result.status, SettingsFile::LoadStatus::UNREADABLE);
  EXPECT_EQ(result.error_code, EINVAL);
}

}  // namespace
}  // namespace quillon
