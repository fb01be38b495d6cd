#pragma once
// The application's private, per-user folder, where the settings files live. Chosen
// in this order: a folder set for the run (the command line), QUILLON_STORAGE_DIR,
// then the system's place for it (SDL_GetPrefPath, which follows XDG_DATA_HOME).

#include <string>

namespace quillon {

class UserStorage {
 public:
  static constexpr const char* ENVIRONMENT_VARIABLE = "QUILLON_STORAGE_DIR";
  // No organisation: on desktop Linux the folder is then $XDG_DATA_HOME/quillon, the
  // same place the settings files name as their default.
  static constexpr const char* ORGANISATION = "";
  static constexpr const char* APPLICATION = "quillon";

  // The folder, created when missing, with no trailing separator; empty when none can be had.
  static std::string root();
  // "" goes back to the environment and the system's choice.
  static void set_root(const std::string& folder);
};

}  // namespace quillon
