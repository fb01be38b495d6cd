/*
 * Tells when a tile ability fires and words it for the player. The description takes its numbers
 * from GameConfig and its closing words from fires_on_landing_only, so the text follows when
 * either changes.
 */
#include "core/rules/tile_abilities.hpp"

#include "core/base/format.hpp"
#include "core/rules/game_config.hpp"

namespace quillon {

bool TileAbilities::fires_on_landing_only(TileAbility ability) {
  // A default case here would silence the compiler's warning about a forgotten enumerator; the
  // return after the switch is reached only by a value outside the enum.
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

std::string TileAbilities::description(TileAbility ability) {
  const char* ends = fires_on_landing_only(ability) ? "where a walk ends" : "in passing";
  switch (ability) {
    case TileAbility::BOOST:
      return format("Shoves whoever crosses it onward for free, as far as the way lies open (%s)", ends);
    // With a hold of 1 the text reads "the next 1 turn is lost", with 2 "the next 2 turns are
    // lost"; noun and verb must change together.
    case TileAbility::QUICKSAND:
      return format("Stops the walk there, and the next %d turn%s %s lost (%s)", GameConfig::QUICKSAND_HOLD_TURNS,
                    GameConfig::QUICKSAND_HOLD_TURNS == 1 ? "" : "s", GameConfig::QUICKSAND_HOLD_TURNS == 1 ? "is" : "are",
                    ends);
    case TileAbility::GOLD_MINE:
      return format("Draws a powerup when the hand has room, then is worked out (%s)", ends);
    case TileAbility::TELEPORT:
      return format("Sends the walker to a tile drawn at random, where the walk ends (%s)", ends);
    case TileAbility::LOOT:
      return format("%d credit%s to pick up (%s)", GameConfig::LOOT_CREDITS, GameConfig::LOOT_CREDITS == 1 ? "" : "s",
                    ends);
    case TileAbility::MAGNET:
      return format("Drags the weakest enemy within %d tiles into a fight (%s)", GameConfig::MAGNET_PULL_RANGE, ends);
    case TileAbility::RING:
      return format("The ring: its holder regains %d shield a round but fights with an attack of %d (%s)",
                    GameConfig::RING_SHIELD_REGEN, GameConfig::RING_HOLDER_ATTACK, ends);
  }
  return {};
}

}  // namespace quillon
