#pragma once
// Points private storage at a fresh temporary folder for one test and unsets it after,
// so no test can read or write a real player's files.

#include <fstream>
#include <sstream>
#include <string>

#include "core/platform/private_storage.hpp"
#include "support/temp_folder.hpp"

namespace quillon::testing {

class StorageScope {
 public:
  StorageScope() { PrivateStorage::set_folder(folder_.path().string()); }
  ~StorageScope() { PrivateStorage::set_folder(""); }
  StorageScope(const StorageScope&) = delete;
  StorageScope& operator=(const StorageScope&) = delete;

  const TempFolder& folder() const { return folder_; }
  std::string file(const std::string& name) const { return folder_.file(name); }
  std::string write(const std::string& name, const std::string& contents) const {
    return folder_.write(name, contents);
  }
  // The whole file, or "<missing>".
  std::string read(const std::string& name) const {
    std::ifstream in(folder_.file(name), std::ios::binary);
    if (!in) return "<missing>";
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(folder_.file(name)); }

 private:
  TempFolder folder_;
};

}  // namespace quillon::testing
