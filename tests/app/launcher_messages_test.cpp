// What the game says on its own command line: the version when asked, and why it cannot
// start, once.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "core/platform/build_info.hpp"
#include "support/cli_run.hpp"
#include "support/log_capture.hpp"
#include "support/temp_folder.hpp"

namespace quillon {
namespace {

// Unsets an environment variable for one test and puts it back after.
class Unset {
 public:
  explicit Unset(const char* name) : name_(name) {
    if (const char* value = std::getenv(name)) saved_ = value;
    ::unsetenv(name);
  }
  ~Unset() {
    if (saved_) ::setenv(name_, saved_->c_str(), 1);
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

int occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(LauncherMessages, VersionPrintsTheVersion) {
  const auto run = testing::run_cli({"--version"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "quillon " + BuildInfo::version() + "\n");
}

TEST(LauncherMessages, NoDisplayIsSaidOnce) {
  const Unset driver("SDL_VIDEODRIVER");
  const Unset x11("DISPLAY");
  const Unset wayland("WAYLAND_DISPLAY");
  testing::TempFolder storage;
  testing::LogCapture log;
  const auto run = testing::run_cli({"--storage", storage.path().string()});
  EXPECT_EQ(run.code, 1);
  std::string everything = run.err;
  for (const auto& line : log.lines()) everything += line + "\n";
  EXPECT_EQ(occurrences(everything, "Cannot "), 1) << everything;
}

}  // namespace
}  // namespace quillon
