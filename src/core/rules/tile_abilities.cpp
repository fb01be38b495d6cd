#include "core/rules/tile_abilities.hpp"

namespace quillon {

std::optional<TileAbility> TileAbilities::parse(std::string_view name) {
  for (std::size_t i = 0; i < NAMES.size(); ++i) {
    if (NAMES[i] == name) return static_cast<TileAbility>(i);
  }
  return std::nullopt;
}

bool TileAbilities::fires_on_landing_only(TileAbility ability) {
  switch (ability) {
    case TileAbility::GOLD_MINE:
    case TileAbility::MAGNET:
      return true;
    case TileAbility::BOOST:
    case TileAbility::QUICKSAND:
    case TileAbility::TELEPORT:
    case TileAbility::LOOT:
    case TileAbility::RING:
      return false;
  }
  return false;
}

}  // namespace quillon
