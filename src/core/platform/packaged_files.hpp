#pragma once
// Where the packaged, read-only files (data/, assets/) live, and reading them.
// The root, in order: one set for the run (the command line), QUILLON_DATA_ROOT, a
// packaged folder found beside the executable, then the source tree the build came from.
// A file may belong to the package yet arrive after the start (the web page fetches its
// art and music after the first frame): it exists from the start, and its arrival is
// announced, so that whatever waits for it can load it then.

#include <functional>
#include <optional>
#include <string>

#include "core/base/signal.hpp"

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

  // Files arriving after the start --------------------------------------------------
  // The file is part of the package, but its bytes come later.
  static void expect_later(const std::string& packaged_path);
  // Expected and not here yet: it exists, but cannot be read.
  static bool is_arriving(const std::string& packaged_path);
  // Its bytes are in place: raises `arrived` with the path.
  static void mark_arrived(const std::string& packaged_path);
  static Signal<const std::string&>& arrived();
  // Asks for an arriving file to come before the others: it is wanted on screen now.
  static void hurry(const std::string& packaged_path);
  // Who brings arriving files (empty for none).
  static void set_courier(std::function<void(const std::string&)> hurry);
  // Forgets every expected file (tests).
  static void forget_arrivals();
};

}  // namespace quillon
