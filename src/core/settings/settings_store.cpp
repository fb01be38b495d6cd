#include "core/settings/settings_store.hpp"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "core/base/format.hpp"
#include "core/base/log.hpp"
#include "core/platform/private_storage.hpp"

namespace quillon {

namespace {

// The warnings are our own templates with one "%d" for the platform's error code.
std::string with_code(const std::string& pattern, int code) {
  std::string text = pattern;
  const auto at = text.find("%d");
  if (at != std::string::npos) text.replace(at, 2, std::to_string(code));
  return text;
}

}  // namespace

SettingsStore::SettingsStore(std::string file_name, std::string read_warning,
                             std::string save_warning)
    : file_name_(std::move(file_name)),
      read_warning_(std::move(read_warning)),
      save_warning_(std::move(save_warning)) {}

std::string SettingsStore::path() const { return PrivateStorage::path_for(file_name_); }

std::string SettingsStore::backup_path() const {
  const std::string where = path();
  return where.empty() ? where : where + BACKUP_SUFFIX;
}

SettingsFile& SettingsStore::file() {
  if (!loaded_ || generation_ != PrivateStorage::generation()) load();
  return file_;
}

void SettingsStore::forget() {
  loaded_ = false;
  unreadable_ = false;
  file_.clear();
}

void SettingsStore::load() {
  ++loads_;
  loaded_ = true;
  unreadable_ = false;
  generation_ = PrivateStorage::generation();
  const std::string where = path();
  if (where.empty()) {
    file_.clear();
    return;
  }
  const auto result = file_.load(where);
  // A sealed file, or one written before files were sealed, is taken as it is; an empty one
  // is only when there is no copy to say otherwise (the game never writes an empty file).
  if (result.status == SettingsFile::LoadStatus::LOADED && (result.sealed || !file_.empty())) return;
  if (load_backup(where, result)) return;
  if (result.status != SettingsFile::LoadStatus::UNREADABLE) return;
  unreadable_ = true;
  if (result.damaged) {
    Log::warn(format("%s is damaged (%s)", where.c_str(), result.problem.c_str()));
  } else if (result.line > 0) {
    Log::warn(format("%s line %d: %s", where.c_str(), result.line, result.problem.c_str()));
  }
  Log::warn(with_code(read_warning_, result.error_code));
}

bool SettingsStore::load_backup(const std::string& where, const SettingsFile::LoadResult& result) {
  SettingsFile kept;
  const std::string backup = backup_path();
  const auto kept_result = kept.load(backup);
  // Only a copy that proves itself whole is trusted over what is there.
  if (kept_result.status != SettingsFile::LoadStatus::LOADED || !kept_result.sealed) return false;
  std::string why;
  switch (result.status) {
    case SettingsFile::LoadStatus::MISSING:
      why = format("%s is missing", where.c_str());
      break;
    case SettingsFile::LoadStatus::LOADED:
      why = format("%s is empty", where.c_str());
      break;
    case SettingsFile::LoadStatus::UNREADABLE:
      if (result.damaged) {
        why = format("%s is damaged (%s)", where.c_str(), result.problem.c_str());
      } else if (result.line > 0) {
        why = format("%s line %d: %s", where.c_str(), result.line, result.problem.c_str());
      } else {
        why = format("%s could not be read (%d)", where.c_str(), result.error_code);
      }
      // What is there stays for the player to recover: the next save moves it aside.
      unreadable_ = true;
      break;
  }
  Log::warn(format("%s; using its last good copy %s", why.c_str(), backup.c_str()));
  file_ = std::move(kept);
  return true;
}

bool SettingsStore::move_unreadable_aside(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) return true;
  // An older copy set aside earlier is never replaced.
  std::string aside = path + ".unreadable";
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, error)); ++n) {
    aside = path + ".unreadable." + std::to_string(n);
  }
  if (std::rename(path.c_str(), aside.c_str()) != 0) {
    Log::warn(with_code(save_warning_, errno));
    return false;
  }
  Log::warn(format("Kept the unreadable %s as %s", path.c_str(), aside.c_str()));
  return true;
}

bool SettingsStore::save() {
  SettingsFile& copy = file();
  const std::string where = path();
  if (where.empty()) {
    Log::warn(with_code(save_warning_, ENOENT));
    return false;
  }
  if (unreadable_) {
    if (!move_unreadable_aside(where)) return false;
    unreadable_ = false;
  }
  const int error = copy.save(where);
  if (error != 0) {
    Log::warn(with_code(save_warning_, error));
    return false;
  }
  // Written after the file, so a crash between the two leaves the file whole and the copy
  // one save behind; the copy is what stands in when the file is found damaged.
  const std::string backup = backup_path();
  if (const int kept = copy.save(backup); kept != 0) {
    Log::warn(format("Could not keep the last good copy %s (%d)", backup.c_str(), kept));
  }
  PrivateStorage::report_change();
  return true;
}

}  // namespace quillon
