#pragma once
// The screens outside a match as `quillon shot` shows them: each set up with a made-up
// profile in a temporary storage folder of its own (never the player's), and brought to
// the moment worth showing (the hold over, a dialog open, the page scrolled).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quillon {

class Node;

class FrontShowcase {
 public:
  static std::vector<std::string> screen_names();
  // Null for a name that is not one of these screens.
  static std::unique_ptr<Node> make(const std::string& name, std::uint64_t seed);
};

}  // namespace quillon
