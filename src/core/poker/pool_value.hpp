#pragma once
// A pool of distinct cards kept as its running hash word and lanes, so that a search
// adding hole cards to the shared community scores each pool without going over its
// cards again. A plain value: copy it to branch a search. score() equals best_score of
// the cards added, in any order.

#include <cstdint>

#include "core/poker/card.hpp"
#include "core/poker/hand_tables.hpp"
#include "core/poker/seven_card_tables.hpp"

namespace quillon {

class PoolValue {
 public:
  PoolValue() = default;

  // False, and the pool unchanged, for an id outside 0..51 or one already in the pool.
  [[gnu::always_inline]] bool add(int id) {
    if (!Card::is_valid(id)) [[unlikely]]
      return false;
    const std::uint64_t bit = HandTables::lane_bit(id);
    if ((lanes_ & bit) != 0) [[unlikely]]
      return false;
    word_ += SevenCardTables::card_word(id);
    lanes_ |= bit;
    ++size_;
    return true;
  }
  bool contains(int id) const {
    return Card::is_valid(id) && (lanes_ & HandTables::lane_bit(id)) != 0;
  }
  int size() const { return size_; }

  // HandEvaluator::best_score of the cards added: NO_HAND under five.
  [[gnu::always_inline]] int score() const {
    if (size_ == 7) [[likely]] {
      SevenCardTables::ensure_built();
      return SevenCardTables::score(word_, lanes_);
    }
    return score_other_(lanes_, size_);
  }

 private:
  // By value, so that a pool kept in registers stays there.
  static int score_other_(std::uint64_t lanes, int size);

  std::uint64_t word_ = 0;
  std::uint64_t lanes_ = 0;
  int size_ = 0;
};

}  // namespace quillon
