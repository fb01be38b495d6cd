#pragma once
// Wild searches of pools too large for the evaluator's tables (a hole of three or more
// cards with the whole board out), and the sleeve card's search over every candidate.
// Owns nothing; every answer equals the plain search's (HandEvaluator::best_wild_score
// and SleeveCard::best).
//
// Why it is exact: a pool's best score is the better of its best non-flush hand and its
// best flush, each searched with the wild cards on their own. The non-flush hand depends
// only on the ranks held and on how many ids of each rank are still free for a
// substitute; a suit's flush only on the ranks held in that suit and the ranks still free
// in it. So a conjured card changes the non-flush part by its rank alone and the flush of
// its own suit alone, and each part is searched once instead of once per candidate.

#include <span>
#include <vector>

namespace quillon {

class WildPool {
 public:
  // best_wild_score of the pool and the wild positions (positions in the pool).
  static int score(std::span<const int> pool, std::span<const int> wild_positions);

  // SleeveCard::best (wild positions are positions in that pool, hole first): the first
  // card id, ascending, outside hole, community and excluded whose pool (hole, the card,
  // community) is worth strictly the most; -1 when none is left.
  static int sleeve_card(const std::vector<int>& hole, const std::vector<int>& community,
                         const std::vector<int>& excluded, const std::vector<int>& wild_positions);
};

}  // namespace quillon
