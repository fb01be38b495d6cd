#pragma once
// What the build says about itself: its version string and its release channel.
// Both are set by the build system, so a release is marked in one place.

#include <string>

namespace quillon {

class BuildInfo {
 public:
  // Dot-separated whole numbers, such as "1.4.2"; empty for a build without one.
  static std::string version();
  // A beta build follows the beta release channel.
  static bool is_beta();
};

}  // namespace quillon
