/*
 * Supplies the player's sentence for each landmark, taking the fortress number from GameConfig so
 * that text and rule change together.
 */
#include "core/rules/landmarks.hpp"

#include "core/base/format.hpp"
#include "core/rules/game_config.hpp"

namespace quillon {

std::string Landmarks::description(Landmark landmark) {
  switch (landmark) {
    case Landmark::SANCTUARY:
      return "Grass all round: nobody standing here can be drawn into a fight";
    case Landmark::FORTRESS:
      return format("Rocks all round: a defender here draws %d more cards", GameConfig::DEFENDER_FORTRESS_BONUS_DRAWS);
    case Landmark::CROSSROADS:
      return "Road all round, at the centre of the board";
  }
  // Reached just by a value outside the enum, as each named landmark returns above.
  return {};
}

}  // namespace quillon
