#pragma once
// Wild searches of pools too large for the evaluator's tables (a hole of three or more
// cards with the whole board out), done as a few searches of table-sized pools. Owns
// nothing; every answer equals the plain search's (HandEvaluator::best_wild_score and
// SleeveCard::best).
//
// Why it is exact: a best hand uses at most five real cards, so when a pool holds six or
// more real (not wild) cards, some real card is unused in a best hand and leaving it out
// loses nothing. Nor does leaving a card out gain anything: where a wild could now stand
// for the card left out, the real card can play instead and free the wild.

#include <span>
#include <vector>

namespace quillon {

class WildPool {
 public:
  // best_wild_score of the pool and the wild positions (positions in the pool).
  static int score(std::span<const int> pool, std::span<const int> wild_positions);

  // SleeveCard::best (wild positions are positions in that pool, hole first): the first card id, ascending, outside hole, community and excluded
  // whose pool (hole, the card, community) is worth strictly the most; -1 when none is left.
  static int sleeve_card(const std::vector<int>& hole, const std::vector<int>& community,
                         const std::vector<int>& excluded, const std::vector<int>& wild_positions);
};

}  // namespace quillon
