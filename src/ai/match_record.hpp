#pragma once
// What one simulated match left behind, per side and overall: the raw material of the
// balance report. A twin pair is one side under its roster identifier.

#include <cstdint>
#include <string>
#include <vector>

namespace quillon {

struct MatchRecord {
  struct Side {
    std::string id;
    bool won = false;
    // The last round the side was still in the match: the final round for the survivor.
    int rounds_survived = 0;
    int fights_won = 0;
    int fights_lost = 0;
  };

  std::uint64_t seed = 0;
  // The match did not end properly (a stuck turn, the round limit, a broken invariant,
  // a failed start); the other figures are then left out of every total.
  bool fault = false;
  std::string fault_reason;
  int rounds = 0;
  // The board had begun to collapse when the match ended.
  bool after_collapse = false;
  // Empty when nobody was left standing.
  std::string winner;
  // In seat order.
  std::vector<Side> sides;
  int fight_eliminations = 0;
  int blaze_eliminations = 0;
};

}  // namespace quillon
