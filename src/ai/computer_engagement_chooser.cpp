/*
 * Answers from the match as it stands, by comparing what both sides bring or by who attacks.
 */
#include "ai/computer_engagement_chooser.hpp"

#include "core/fight/combat.hpp"
#include "core/match/game_state.hpp"
#include "core/rules/character.hpp"

namespace quillon {

bool ComputerEngagementChooser::refuses(const GameState& match, const Character& defender,
                                        const Character& attacker) {
  if (defender.health() + defender.shields() <= 1) return true;
  const auto given = Combat::allowances(attacker, defender, match.board().get_tile(defender.coord()));
  // Adding the penalty back gives the attack before digging in: 3 cards, 1 draw and a penalty of 1
  // make 5, which a defender with 5 does not refuse.
  const int attack = given.attacker.cards + given.attacker.draws + given.dug_in_penalty;
  return attack > given.defender.cards + given.defender.draws;
}

bool ComputerEngagementChooser::gives_up_ring(const GameState&, const Character&, const Character&,
                                              bool holder_attacks) {
  return holder_attacks;
}

}  // namespace quillon
