#pragma once
// Where the packaged, read-only files (data/, assets/) live, and reading them.
// The root is the build's packaged folder unless QUILLON_DATA_ROOT names another.

#include <optional>
#include <string>

namespace quillon {

class PackagedFiles {
 public:
  static std::string root();
  // Overrides the root for the rest of the run ("" goes back to the default).
  static void set_root(const std::string& root);

  // A packaged path such as "data/characters.json" turned into a file path.
  static std::string resolve(const std::string& packaged_path);
  static bool exists(const std::string& packaged_path);
  // The whole file, or nothing when it cannot be opened. Absolute paths are read as they are.
  static std::optional<std::string> read_text(const std::string& packaged_path);
};

}  // namespace quillon
