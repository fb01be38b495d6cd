#include "core/rules/tile_abilities.hpp"

namespace quillon {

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
