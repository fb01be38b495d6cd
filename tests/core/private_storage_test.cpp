/*
 * Checks how PrivateStorage joins a file name to its current folder and which folder it picks from
 * the environment on a desktop. The folder is shared static state, so the first test sets it both
 * at its start and at its end. The second test changes environment variables and relies on a scope
 * guard to restore them.
 */
#include "core/private_storage.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace quillon {
namespace {

TEST(PrivateStorage, FilesLiveInTheNamedFolderAndNowhereBeforeOneIsNamed) {
  PrivateStorage::set_folder("");
  EXPECT_EQ(PrivateStorage::path_for("QUILLON.cfg"), "");
  // Only growth is checked later, so the counter may rise by more than one per call.
  const auto before = PrivateStorage::generation();
  PrivateStorage::set_folder("/data/user/quillon");
  EXPECT_EQ(PrivateStorage::path_for("QUILLON.cfg"), "/data/user/quillon/QUILLON.cfg");
  EXPECT_GT(PrivateStorage::generation(), before);
  PrivateStorage::set_folder("");
}

// Puts an environment variable back as it was when the test is over.
class SavedVariable {
 public:
  explicit SavedVariable(const char* name) : name_(name) {
    const char* value = std::getenv(name);
    // Unset and set-but-empty are different states, and the destructor must bring back the right
    // one.
    had_ = value != nullptr;
    if (had_) value_ = value;
  }
  ~SavedVariable() {
    if (had_) {
      ::setenv(name_, value_.c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  bool had_ = false;
  std::string value_;
};

TEST(PrivateStorage, TheDesktopDefaultFollowsTheDataHomeConvention) {
  const SavedVariable data_home("XDG_DATA_HOME");
  const SavedVariable home("HOME");
  ::setenv("XDG_DATA_HOME", "/srv/xdg", 1);
  ::setenv("HOME", "/home/ada", 1);
  EXPECT_EQ(PrivateStorage::default_folder(), "/srv/xdg/quillon");
  ::setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
  EXPECT_EQ(PrivateStorage::default_folder(), "/home/ada/.local/share/quillon");
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(PrivateStorage::default_folder(), "/home/ada/.local/share/quillon");
  ::unsetenv("HOME");
  EXPECT_EQ(PrivateStorage::default_folder(), "");
}

}  // namespace
}  // namespace quillon
