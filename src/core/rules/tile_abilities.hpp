#pragma once
// The tile abilities the rules know, as the rules dispatch on them, so that one added
// here and forgotten in a rule is named by the compiler. Tiles hold the enum; the names
// stay strings in the map form, the board report, the log lines and the events.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/enum_names.hpp"

namespace quillon {

enum class TileAbility {
  BOOST,      // fires in passing: shoves the walker on
  QUICKSAND,  // fires in passing: holds the walker
  GOLD_MINE,  // fires on landing: draws a powerup
  TELEPORT,   // fires in passing: sends the walker elsewhere
  LOOT,       // fires in passing: credits
  MAGNET,     // fires on landing: drags a neighbour in
  RING,       // fires in passing: the ring is taken
};

class TileAbilities {
 public:
  static constexpr std::array<std::string_view, 7> NAMES{
      "boost", "quicksand", "gold_mine", "teleport", "loot", "magnet", "ring"};

  // Nothing for a name the rules do not know.
  static std::optional<TileAbility> parse(std::string_view name) {
    return enum_from_name<TileAbility>(NAMES, name);
  }
  static std::string_view name(TileAbility ability) {
    return NAMES[static_cast<std::size_t>(ability)];
  }
  // The name, or "" for a tile without an ability, as the map form and the views write it.
  static std::string_view name_or_empty(std::optional<TileAbility> ability) {
    return ability ? name(*ability) : std::string_view();
  }
  // True for the abilities that fire only where a walk ends.
  static bool fires_on_landing_only(TileAbility ability);
  // What the ability does to whoever meets it, in a sentence for the player.
  static std::string description(TileAbility ability);
};

}  // namespace quillon
