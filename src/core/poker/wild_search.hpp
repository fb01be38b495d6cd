#pragma once
// The fast search behind best_with_wilds: the best rank completions (from HandTables, or
// scored plainly for pools beyond them) and one flush target per suit, then the
// substitutes the ascending search would have found first. Owns nothing; its answers must
// equal the exhaustive search's.

#include <cstdint>

#include "core/poker/hand_tables.hpp"

namespace quillon {

class WildSearch {
 public:
  // Up to this size every suit's count still fits its four key bits with room to spare;
  // the largest pool of a fight (five dealt, one conjured, five shared) is 11.
  static constexpr int MAX_POOL = 12;

  // A pool of 5 to MAX_POOL distinct cards given by its key and lanes (sums and ORs
  // of HandTables' card keys and lane bits, wild cards included) and the cards at its one
  // or two wild positions, in wild order. Returns the best score and writes the card
  // chosen for wild_cards[i] into substitutes[i].
  static int run(const HandTables& tables, std::uint64_t pool_key, std::uint64_t pool_lanes,
                 int pool_size, const int* wild_cards, int wild_count, int* substitutes);
};

}  // namespace quillon
