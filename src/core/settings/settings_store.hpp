#pragma once
// The one loaded copy of one settings file in private storage, shared by the class that
// owns the file: loaded on first use, saved whole after every change, dropped on request.
// Every save also writes the last good copy beside the file (NAME.bak, after the file
// itself, so one of the two is always whole); a file that is missing, cut short, altered
// or unreadable is then read from that copy, with a warning that names it. A file that
// exists but cannot be read is never overwritten in place: the first save moves it aside
// (NAME.unreadable) so that the player's data can still be recovered.

#include <cstdint>
#include <string>

#include "core/settings/settings_file.hpp"

namespace quillon {

class SettingsStore {
 public:
  // Both texts are printf templates taking the platform's error code (%d).
  SettingsStore(std::string file_name, std::string read_warning, std::string save_warning);

  // The loaded copy; loads the file first if there is no copy yet.
  SettingsFile& file();
  // Writes the copy; on failure logs the save warning and keeps the copy. True when saved.
  bool save();
  // The next use loads the file from disk again.
  void forget();

  const std::string& file_name() const { return file_name_; }
  // Counts the loads from disk, so an owner can tell a fresh copy from the one it knew.
  std::uint64_t loads() const { return loads_; }
  // Empty while no private folder is set.
  std::string path() const;
  // The last good copy beside the file; empty while no private folder is set.
  std::string backup_path() const;
  static constexpr const char* BACKUP_SUFFIX = ".bak";

 private:
  void load();
  // The last good copy, when the file itself cannot be used; says why in the log.
  bool load_backup(const std::string& where, const SettingsFile::LoadResult& result);
  bool move_unreadable_aside(const std::string& path);

  std::string file_name_;
  std::string read_warning_;
  std::string save_warning_;
  SettingsFile file_;
  bool loaded_ = false;
  bool unreadable_ = false;
  std::uint64_t generation_ = 0;
  std::uint64_t loads_ = 0;
};

}  // namespace quillon
