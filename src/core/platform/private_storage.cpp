/*
 * Keeps the folder's name and a count of nested holds in one shared state, and turns writers'
 * reports into the change signal. A report made under a hold is only remembered. The release that
 * brings the count to zero then raises the signal once, however many reports came in.
 */
#include "core/platform/private_storage.hpp"

#include <filesystem>
#include <utility>

namespace quillon {

namespace {

struct Storage {
  std::string folder;
  std::uint64_t generation = 0;
  int holds = 0;
  bool changed_while_held = false;
};

Storage& storage() {
  static Storage instance;
  return instance;
}

}  // namespace

void PrivateStorage::set_folder(const std::string& folder) {
  storage().folder = folder;
  ++storage().generation;
}

std::string PrivateStorage::folder() { return storage().folder; }

std::string PrivateStorage::path_for(const std::string& file_name) {
  if (storage().folder.empty()) return {};
  return (std::filesystem::path(storage().folder) / file_name).string();
}

std::uint64_t PrivateStorage::generation() { return storage().generation; }

Signal<>& PrivateStorage::changed() {
  static Signal<> signal;
  return signal;
}

void PrivateStorage::report_change() {
  if (storage().holds > 0) {
    storage().changed_while_held = true;
    return;
  }
  changed().emit();
}

void PrivateStorage::hold_changes() { ++storage().holds; }

void PrivateStorage::release_changes() {
  // A release without a hold does nothing; after two holds only the second release goes on.
  if (storage().holds == 0 || --storage().holds > 0) return;
  // The flag is cleared before the signal is raised, so a change reported by a listener under a
  // new hold is not lost.
  if (std::exchange(storage().changed_while_held, false)) changed().emit();
}

}  // namespace quillon
