#pragma once
// The operating system the game was built for, for the few texts that depend on it.

#include <string>

namespace quillon {

class OsInfo {
 public:
  // "Android", "Linux", "macOS", "Windows" or "Other".
  static std::string name();
  static bool is_android() { return name() == "Android"; }
};

}  // namespace quillon
