/*
 * Finds and reads packaged files under one root, and tracks those still to arrive. The root is
 * worked out afresh on each call, so a changed setting applies to the next path resolved. An
 * expected path stays in a set until it is marked as arrived, which removes it and then tells the
 * listeners; until then hurry can pass it to the courier. Paths in the set are matched as exact
 * strings.
 */
#include "core/platform/packaged_files.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#ifndef QUILLON_DATA_ROOT
// The build's last resort, used when root() finds nothing else; the environment variable of the
// same name is read at run time.
#define QUILLON_DATA_ROOT "."
#endif

namespace quillon {
namespace {

// A static inside a function is made on first use, so it is ready even for a caller that runs
// during static initialisation.
std::string& override_root() {
  static std::string instance;
  return instance;
}

std::string& installed_root() {
  static std::string instance;
  return instance;
}

std::set<std::string>& arriving() {
  static std::set<std::string> instance;
  return instance;
}

std::function<void(const std::string&)>& courier() {
  static std::function<void(const std::string&)> instance;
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
  // With an error code, a folder that cannot be examined counts as absent instead of throwing.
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
  // True here does not promise that read_text will succeed yet.
  if (is_arriving(packaged_path)) return true;
  std::error_code error;
  return std::filesystem::is_regular_file(resolve(packaged_path), error);
}

std::optional<std::string> PackagedFiles::read_text(const std::string& packaged_path) {
  std::ifstream file(resolve(packaged_path), std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream contents;
  contents << file.rdbuf();
  // An empty file sets the fail bit on contents, not on file, so it yields an empty string rather
  // than nothing.
  if (file.bad()) return std::nullopt;
  return std::move(contents).str();
}

void PackagedFiles::expect_later(const std::string& packaged_path) { arriving().insert(packaged_path); }

bool PackagedFiles::is_arriving(const std::string& packaged_path) {
  return !arriving().empty() && arriving().count(packaged_path) != 0;
}

void PackagedFiles::mark_arrived(const std::string& packaged_path) {
  // Erased before the signal, so listeners no longer see the file as arriving; a path not
  // expected, or marked twice, raises nothing.
  if (arriving().erase(packaged_path) == 0) return;
  arrived().emit(packaged_path);
}

Signal<const std::string&>& PackagedFiles::arrived() {
  static Signal<const std::string&> instance;
  return instance;
}

void PackagedFiles::hurry(const std::string& packaged_path) {
  // Tested first because calling an empty std::function throws.
  if (courier() && is_arriving(packaged_path)) courier()(packaged_path);
}

void PackagedFiles::set_courier(std::function<void(const std::string&)> hurry) { courier() = std::move(hurry); }

// The courier and the listeners stay, and no arrival is announced.
void PackagedFiles::forget_arrivals() { arriving().clear(); }

}  // namespace quillon
