/*
 * Finds the folder for the user's files anew on each call of root(), from the folder set for the
 * run, the environment or SDL, in that order. The first source that is set decides: if its folder
 * cannot be made, the result is empty and the next source is not tried.
 */
#include "engine/user_storage.hpp"

#include <cstdlib>
#include <filesystem>

#include <SDL.h>

#include "core/base/format.hpp"
#include "core/base/log.hpp"

namespace quillon {
namespace {

std::string& chosen() {
  static std::string folder;
  return folder;
}

// The size check keeps a lone "/" whole, while "/data//" becomes "/data".
std::string without_trailing_separator(std::string folder) {
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  return folder;
}

std::string ensured(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    Log::error(format("Cannot make the storage folder %s: %s", folder.c_str(), error.message().c_str()));
    return {};
  }
  return without_trailing_separator(folder);
}

}  // namespace

std::string UserStorage::root() {
  if (!chosen().empty()) return ensured(chosen());
  if (const char* from_environment = std::getenv(ENVIRONMENT_VARIABLE);
      from_environment != nullptr && *from_environment != '\0') {
    return ensured(from_environment);
  }
  char* system = SDL_GetPrefPath(ORGANISATION, APPLICATION);
  if (system == nullptr) {
    Log::error(format("No storage folder: %s", SDL_GetError()));
    return {};
  }
  std::string folder = without_trailing_separator(system);
  // SDL allocated this string and the caller must free it, which is done only after its text has
  // been copied.
  SDL_free(system);
  return folder;
}

void UserStorage::set_root(const std::string& folder) { chosen() = folder; }

}  // namespace quillon
