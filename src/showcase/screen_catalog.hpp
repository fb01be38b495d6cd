#pragma once
// The screens that can be opened by name, for `quillon shot` and the test harness.
// Each screen adds its name here when it arrives.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quillon {

class Node;
class SceneTree;

class ScreenCatalog {
 public:
  static std::vector<std::string> names();
  // A new screen of that name; null for a name not in the catalogue.
  static std::unique_ptr<Node> make(const std::string& name, std::uint64_t seed = 0);
  // Runs frames without drawing until a staged screen has reached its moment; a screen
  // that needs no staging is left as it is.
  static void settle(SceneTree& tree);
};

}  // namespace quillon
