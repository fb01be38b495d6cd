#include "core/platform/private_storage.hpp"

#include <filesystem>

namespace quillon {

namespace {

struct Storage {
  std::string folder;
  std::uint64_t generation = 0;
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

}  // namespace quillon
