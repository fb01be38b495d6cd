#include "core/poker/pool_value.hpp"

#include <algorithm>
#include <bit>

#include "core/poker/hand_evaluator.hpp"

namespace quillon {

int PoolValue::score_other_(std::uint64_t lanes, int size) {
  if (size < 5) return HandEvaluator::NO_HAND;
  if (size <= HandTables::MAX_TABLE_CARDS) {
    // The tables of other sizes take a HandTables key, which the lanes give back card by card.
    std::uint64_t key = 0;
    for (std::uint64_t rest = lanes; rest != 0; rest &= rest - 1) {
      const int bit = std::countr_zero(rest);
      key += HandTables::card_key(4 * (bit & 15) + (bit >> 4));
    }
    return HandTables::get().pool_score(key, lanes, size);
  }
  // Beyond the tables the ranks are scored plainly; a suit count still fits its key bits.
  int best = HandTables::plain_nonflush_score(HandTables::rank_masks(lanes, size));
  for (int suit = 0; suit < 4; ++suit) {
    best = std::max(best, HandTables::plain_flush_score(HandTables::lane(lanes, suit)));
  }
  return best;
}

}  // namespace quillon
