#pragma once
// A packaged folder of the test's own for one test: art and audio files written into
// a temporary folder, with the real fonts linked in so text still draws. The real
// packaged root comes back afterwards.

#include <filesystem>
#include <string>

#include "core/platform/packaged_files.hpp"
#include "support/temp_folder.hpp"

namespace quillon::testing {

class PackagedRoot {
 public:
  PackagedRoot() : previous_(PackagedFiles::root()) {
    std::filesystem::create_directories(folder_.path() / "assets");
    std::filesystem::create_directory_symlink(std::filesystem::path(previous_) / "assets" / "fonts",
                                              folder_.path() / "assets" / "fonts");
    PackagedFiles::set_root(folder_.path().string());
  }
  ~PackagedRoot() { PackagedFiles::set_root(""); }
  PackagedRoot(const PackagedRoot&) = delete;
  PackagedRoot& operator=(const PackagedRoot&) = delete;

  // Copies a file of the real packaged folder to the same place in this one.
  void copy(const std::string& packaged_path) const {
    const auto target = folder_.path() / packaged_path;
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file(std::filesystem::path(previous_) / packaged_path, target);
  }
  // Puts a copy of a real image at a packaged path.
  void image(const std::string& packaged_path, const std::string& from = "assets/icons/ui_locked.png") const {
    const auto target = folder_.path() / packaged_path;
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file(std::filesystem::path(previous_) / from, target);
  }
  std::string write(const std::string& packaged_path, const std::string& contents) const {
    return folder_.write(packaged_path, contents);
  }
  const TempFolder& folder() const { return folder_; }

 private:
  std::string previous_;
  TempFolder folder_;
};

}  // namespace quillon::testing
