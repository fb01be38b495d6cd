#pragma once
// The card a conjurer pulls from its sleeve: the one that most improves its own pool
// (hole, the conjured card, then the community), first by ascending id on equal worth.
// Owns nothing and takes nothing from the deck: the card is made, not drawn.

#include <vector>

namespace quillon {

class SleeveCard {
 public:
  // Candidates are all ids outside the own hole, the community and the opponent's hole.
  // A pool under five cards is worth the candidate's rank; otherwise its best score, with
  // wild_positions (positions in the pool) searched when there are any. -1 when no
  // candidate is left.
  static int best(const std::vector<int>& hole, const std::vector<int>& community,
                  const std::vector<int>& opponent_hole, const std::vector<int>& wild_positions);
};

}  // namespace quillon
