#include "core/platform/packaged_files.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#ifndef QUILLON_DATA_ROOT
#define QUILLON_DATA_ROOT "."
#endif

namespace quillon {
namespace {

std::string& override_root() {
  static std::string instance;
  return instance;
}

std::string& installed_root() {
  static std::string instance;
  return instance;
}

}  // namespace

std::string PackagedFiles::root() {
  if (!override_root().empty()) return override_root();
  if (const char* from_environment = std::getenv("QUILLON_DATA_ROOT");
      from_environment != nullptr && *from_environment != '\0') {
    return from_environment;
  }
  if (!installed_root().empty()) return installed_root();
  return QUILLON_DATA_ROOT;
}

void PackagedFiles::set_root(const std::string& root) { override_root() = root; }

void PackagedFiles::set_installed_root(const std::string& root) { installed_root() = root; }

bool PackagedFiles::is_packaged_folder(const std::string& folder) {
  std::error_code error;
  const std::filesystem::path base(folder);
  return std::filesystem::is_directory(base / "data", error) ||
         std::filesystem::is_directory(base / "assets", error);
}

std::string PackagedFiles::resolve(const std::string& packaged_path) {
  const std::filesystem::path path(packaged_path);
  if (path.is_absolute()) return packaged_path;
  return (std::filesystem::path(root()) / path).string();
}

bool PackagedFiles::exists(const std::string& packaged_path) {
  std::error_code error;
  return std::filesystem::is_regular_file(resolve(packaged_path), error);
}

std::optional<std::string> PackagedFiles::read_text(const std::string& packaged_path) {
  std::ifstream file(resolve(packaged_path), std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream contents;
  contents << file.rdbuf();
  if (file.bad()) return std::nullopt;
  return std::move(contents).str();
}

}  // namespace quillon
