#pragma once
// Where the packaged, read-only files (data/, assets/) live, and reading them.
// The root, in order: one set for the run (the command line), QUILLON_DATA_ROOT, a
// packaged folder found beside the executable, then the source tree the build came from.

#include <optional>
#include <string>

namespace quillon {

class PackagedFiles {
 public:
  static std::string root();
  // Overrides the root for the rest of the run ("" goes back to the default).
  static void set_root(const std::string& root);
  // The folder the running program was installed with, when it has one ("" for none).
  static void set_installed_root(const std::string& root);
  // Whether a folder holds the packaged files (a data/ or an assets/ folder).
  static bool is_packaged_folder(const std::string& folder);

  // A packaged path such as "data/characters.json" turned into a file path.
  static std::string resolve(const std::string& packaged_path);
  static bool exists(const std::string& packaged_path);
  // The whole file, or nothing when it cannot be opened. Absolute paths are read as they are.
  static std::optional<std::string> read_text(const std::string& packaged_path);
};

}  // namespace quillon
