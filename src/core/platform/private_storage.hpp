#pragma once
// The application's private folder, where the four settings files live. The game
// names it once at start-up; tests name a fresh temporary folder. Until a folder is
// named nothing is read or written, so a forgotten set-up can never reach a real profile.

#include <cstdint>
#include <string>

#include "core/base/signal.hpp"

namespace quillon {

class PrivateStorage {
 public:
  // Every cached settings file is dropped when the folder changes.
  static void set_folder(const std::string& folder);
  // Empty while none is set.
  static std::string folder();
  // The file's path inside the folder; empty while no folder is set.
  static std::string path_for(const std::string& file_name);
  // Rises with every set_folder, so a cache can tell that its copy came from elsewhere.
  static std::uint64_t generation();
  // Raised after a file in the folder was written or deleted, for a platform whose files
  // must be copied elsewhere to last (a browser's storage).
  static Signal<>& changed();
  // What a writer calls instead of raising changed() itself: raises it at once, or, while a
  // change that spans several files is held, once when the last hold is released, so that
  // such a platform never copies one file of a change without the others.
  static void report_change();
  static void hold_changes();
  static void release_changes();
};

}  // namespace quillon
