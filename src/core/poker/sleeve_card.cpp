/*
 * Finds the card by trying them all: each id not already held in the three card lists is written
 * into one pool, scored and compared with the best so far.
 */
#include "core/poker/sleeve_card.hpp"

#include <cstdint>

#include "core/poker/card.hpp"
#include "core/poker/hand_evaluator.hpp"

namespace quillon {

int SleeveCard::best(const std::vector<int>& hole, const std::vector<int>& community,
                     const std::vector<int>& opponent_hole,
                     const std::vector<int>& wild_positions) {
  std::uint64_t excluded = 0;
  for (const auto* cards : {&hole, &community, &opponent_hole}) {
    for (const int id : *cards) {
      // A shift by a negative count, or by 64 or more, is undefined, so other ids are skipped.
      if (Card::is_valid(id)) excluded |= std::uint64_t{1} << id;
    }
  }
  // One pool reused for every candidate: hole, the candidate, then the community.
  std::vector<int> pool = hole;
  // With two hole cards the candidate sits at position 2 and the community starts at 3;
  // wild_positions count the same way.
  const std::size_t slot = pool.size();
  pool.push_back(Card::NONE);
  pool.insert(pool.end(), community.begin(), community.end());

  int best_card = Card::NONE;
  int best_worth = 0;
  for (int candidate = 0; candidate < Card::DECK_SIZE; ++candidate) {
    if ((excluded >> candidate & 1) != 0) continue;
    pool[slot] = candidate;
    int worth = 0;
    if (pool.size() < 5) {
      worth = Card::rank_of(candidate);
    } else if (wild_positions.empty()) {
      worth = HandEvaluator::best_score(pool);
    } else {
      worth = HandEvaluator::best_wild_score(pool, wild_positions);
    }
    // The NONE test lets the first candidate in even at worth 0.
    if (best_card == Card::NONE || worth > best_worth) {
      best_card = candidate;
      best_worth = worth;
    }
  }
  return best_card;
}

}  // namespace quillon
