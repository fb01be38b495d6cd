#pragma once
// The special crossings of a character that the rules give a cost to, as the rules
// dispatch on them. A roster entry's traversal may hold other words too; those are only
// shown, and the names stay strings in the roster file and the trait lines.

#include <array>
#include <optional>
#include <string_view>

#include "core/base/enum_names.hpp"

namespace quillon {

enum class Crossing {
  WALLS,   // a wall costs one step instead of stopping the walk
  RIVERS,  // a river edge costs the affinity floor; a ford card grants it for a turn
  ROCKS,   // a rock edge costs the affinity floor
};

class Crossings {
 public:
  static constexpr std::array<std::string_view, 3> NAMES{"walls", "rivers", "rocks"};

  // Nothing for a word the rules do not know.
  static std::optional<Crossing> parse(std::string_view name) {
    return enum_from_name<Crossing>(NAMES, name);
  }
  static std::string_view name(Crossing crossing) {
    return NAMES[static_cast<std::size_t>(crossing)];
  }
};

}  // namespace quillon
