#pragma once
// A side's chance to win the showdown from the cards showing to it: its own hole and
// wild cards, the community so far, the opponent's wild positions and whichever of the
// opponent's cards it has seen. The opponent's other cards and the community still to
// come are every way the unseen cards could fall when there are few (counted exactly),
// else a seeded sample of them. Nothing more is swapped or played: it is the hand as it
// stands. No state; the fight is only read.
//
// How a screen uses it: beside the name of the player's best hand (HandNames::describe of
// Combat::preview_best), ask once whenever the cards change and show chance as a percent.

#include <cstdint>

namespace quillon {

class Combat;
class CombatSide;

class ShowdownOdds {
 public:
  struct Chance {
    double chance = 0.0;
    // 0 when counted exactly.
    double standard_error = 0.0;
    // The deals weighed; 0 when the side holds no cards yet.
    int deals = 0;
    bool exact = false;
  };

  // Up to this many ways the unseen cards can fall are all counted; beyond, this many
  // deals are drawn.
  static constexpr int EXACT_LIMIT = 2500;
  static constexpr int SAMPLED_DEALS = 2000;

  // `side` is one of the fight's; equal hands go to the defender, as at the showdown.
  static Chance of(const Combat& fight, const CombatSide& side, std::uint64_t seed);
};

}  // namespace quillon
