#include "core/poker/wild_search.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <utility>

namespace quillon {

namespace {

// The pool apart from its wild positions, and what is left to substitute.
struct Split {
  std::uint64_t fixed_key = 0;
  std::uint64_t fixed_lanes = 0;
  int fixed_size = 0;
  bool tabled = true;                 // the pool is small enough for the multiset tables
  HandTables::RankMasks fixed_ranks;  // otherwise its fixed ranks, scored plainly
  std::array<unsigned, 4> free{};     // per suit, the ranks not in the pool
  unsigned any_rank = 0;              // ranks with at least one candidate
  unsigned two_of_rank = 0;           // ranks with at least two

  // Candidates ascend by id, that is by rank, then suit.
  int lowest_of_rank(int rank_index, int after_suit = -1) const {
    for (int suit = after_suit + 1; suit < 4; ++suit) {
      if ((free[suit] >> rank_index & 1) != 0) return 4 * rank_index + suit;
    }
    return -1;
  }
  int first() const { return lowest_of_rank(std::countr_zero(any_rank)); }
  int after(int id) const {
    const int same_rank = lowest_of_rank(id / 4, id % 4);
    if (same_rank >= 0) return same_rank;
    const unsigned higher = any_rank & ~((2u << (id / 4)) - 1);
    return lowest_of_rank(std::countr_zero(higher));
  }
  // Suits whose fixed cards plus `adds` substitutes can reach five: a flag at bit 4s + 3.
  std::uint64_t flush_suits(int adds) const {
    return ((fixed_key >> 32) + 0x3333 + 0x1111 * static_cast<std::uint64_t>(adds)) & 0x8888;
  }
};

Split split(std::uint64_t pool_key, std::uint64_t pool_lanes, int pool_size, const int* wild_cards,
            int wild_count) {
  Split parts;
  parts.fixed_key = pool_key;
  parts.fixed_lanes = pool_lanes;
  for (int i = 0; i < wild_count; ++i) {
    parts.fixed_key -= HandTables::card_key(wild_cards[i]);
    parts.fixed_lanes &= ~HandTables::lane_bit(wild_cards[i]);
  }
  parts.fixed_size = pool_size - wild_count;
  parts.tabled = pool_size <= HandTables::MAX_TABLE_CARDS;
  if (!parts.tabled) {
    parts.fixed_ranks = HandTables::rank_masks(parts.fixed_lanes, parts.fixed_size);
  }
  const std::uint64_t free_lanes = ~pool_lanes & HandTables::ALL_LANES;
  for (int suit = 0; suit < 4; ++suit) parts.free[suit] = HandTables::lane(free_lanes, suit);
  const auto& [s, h, d, c] = parts.free;
  parts.any_rank = s | h | d | c;
  if (wild_count == 2) parts.two_of_rank = (s & (h | d | c)) | (h & (d | c)) | (d & c);
  return parts;
}

// Scores the additions one by one: for pools beyond the tables, and for when a wild's own
// card has taken a rank that the tables assumed free.
[[gnu::noinline]] std::pair<int, unsigned> score_rank_additions(const HandTables& tables,
                                                                const Split& parts, int first_rank,
                                                                unsigned allowed) {
  const std::uint64_t key =
      parts.fixed_key + (first_rank >= 0 ? HandTables::rank_key(first_rank) : 0);
  const int size = parts.fixed_size + (first_rank >= 0 ? 1 : 0);
  const HandTables::RankMasks ranks =
      first_rank >= 0 ? HandTables::with_rank(parts.fixed_ranks, first_rank) : parts.fixed_ranks;
  int best = HandTables::NO_HAND;
  unsigned best_ranks = 0;
  for (unsigned rest = allowed; rest != 0; rest &= rest - 1) {
    const int rank_index = std::countr_zero(rest);
    const int added =
        parts.tabled ? tables.nonflush_score(key + HandTables::rank_key(rank_index), size + 1)
                     : HandTables::plain_nonflush_score(HandTables::with_rank(ranks, rank_index));
    if (added > best) {
      best = added;
      best_ranks = 0;
    }
    if (added == best) best_ranks |= 1u << rank_index;
  }
  return {best, best_ranks};
}

// The best non-flush score over adding one rank from `allowed` to the fixed cards (and
// first_rank, unless it is -1), and the ranks reaching it. The table lets every rank under
// four copies be added; when one of the ranks it names is allowed, its answer is the
// true one.
inline std::pair<int, unsigned> best_rank_addition(const HandTables& tables, const Split& parts,
                                                   int first_rank, unsigned allowed) {
  if (parts.tabled) [[likely]] {
    const std::uint64_t key =
        parts.fixed_key + (first_rank >= 0 ? HandTables::rank_key(first_rank) : 0);
    unsigned table_ranks = 0;
    const int table_best =
        tables.best_addition(key, parts.fixed_size + (first_rank >= 0 ? 1 : 0), table_ranks);
    if ((table_ranks & allowed) != 0) [[likely]]
      return {table_best, table_ranks & allowed};
  }
  return score_rank_additions(tables, parts, first_rank, allowed);
}

// Non-flush hands and flushes never score equal, so the maximum is reached by one kind
// only and the first substitute is the first of that kind.
int search_one(const HandTables& tables, const Split& parts, int* substitute) {
  const auto [rank_best, ranks] = best_rank_addition(tables, parts, -1, parts.any_rank);
  int flush_best = HandTables::NO_HAND;
  int flush_card = 64;
  for (std::uint64_t suits = parts.flush_suits(1); suits != 0; suits &= suits - 1) {
    const int suit = std::countr_zero(suits) >> 2;
    const auto target =
        tables.flush_completion(HandTables::lane(parts.fixed_lanes, suit), parts.free[suit], 1);
    if (target.score == HandTables::NO_HAND || target.score < flush_best) continue;
    const int card = target.need == 0 ? parts.first() : 4 * std::countr_zero(target.need) + suit;
    flush_card = target.score > flush_best ? card : std::min(flush_card, card);
    flush_best = target.score;
  }
  if (rank_best > flush_best) {
    substitute[0] = parts.lowest_of_rank(std::countr_zero(ranks));
    return rank_best;
  }
  substitute[0] = flush_card;
  return flush_best;
}

// The second substitute may share the first's rank only where two candidates have it.
unsigned second_allowed(const Split& parts, int first_rank) {
  const unsigned bit = 1u << first_rank;
  return (parts.two_of_rank & bit) != 0 ? parts.any_rank : parts.any_rank & ~bit;
}

int search_two(const HandTables& tables, const Split& parts, int* substitutes) {
  // Non-flush: one row per rank of the first substitute; all its suits share the row, so
  // the first row that reaches the maximum names the first substitute's rank. The pair
  // table names the rows that can reach its maximum; the first of them that truly does
  // is the answer, and only when none does are all rows scored.
  int rank_best = HandTables::NO_HAND;
  int first_rank = -1;
  unsigned second_ranks = 0;
  unsigned tabled_rows = 0;
  const int tabled_best =
      parts.tabled ? tables.best_pair_addition(parts.fixed_key, parts.fixed_size, tabled_rows)
                   : HandTables::NO_HAND;
  for (unsigned rest = tabled_rows & parts.any_rank; rest != 0; rest &= rest - 1) {
    const int rank_index = std::countr_zero(rest);
    unsigned ranks = 0;
    tables.best_addition(parts.fixed_key + HandTables::rank_key(rank_index), parts.fixed_size + 1,
                         ranks);
    ranks &= second_allowed(parts, rank_index);
    if (ranks != 0) {
      rank_best = tabled_best;
      first_rank = rank_index;
      second_ranks = ranks;
      break;
    }
  }
  if (first_rank < 0 && !parts.tabled) {
    // Beyond the tables: the best is known at once, and the first row reaching it is
    // found with one addition per row, then its second ranks.
    const int target =
        HandTables::plain_nonflush_score(parts.fixed_ranks, parts.any_rank, parts.two_of_rank, 2);
    for (unsigned rest = parts.any_rank; rest != 0; rest &= rest - 1) {
      const int rank_index = std::countr_zero(rest);
      const unsigned left = second_allowed(parts, rank_index);
      if (HandTables::plain_nonflush_score(HandTables::with_rank(parts.fixed_ranks, rank_index),
                                           left, 0, 1) != target) {
        continue;
      }
      const auto [row_best, ranks] = score_rank_additions(tables, parts, rank_index, left);
      assert(row_best == target);
      rank_best = row_best;
      first_rank = rank_index;
      second_ranks = ranks;
      break;
    }
  }
  if (first_rank < 0) {
    for (unsigned rest = parts.any_rank; rest != 0; rest &= rest - 1) {
      const int rank_index = std::countr_zero(rest);
      const auto [row_best, ranks] =
          best_rank_addition(tables, parts, rank_index, second_allowed(parts, rank_index));
      if (row_best > rank_best) {
        rank_best = row_best;
        first_rank = rank_index;
        second_ranks = ranks;
      }
    }
  }

  int flush_best = HandTables::NO_HAND;
  std::pair<int, int> flush_pair{64, 64};
  for (std::uint64_t suits = parts.flush_suits(2); suits != 0; suits &= suits - 1) {
    const int suit = std::countr_zero(suits) >> 2;
    const auto target =
        tables.flush_completion(HandTables::lane(parts.fixed_lanes, suit), parts.free[suit], 2);
    if (target.score == HandTables::NO_HAND || target.score < flush_best) continue;
    // The first pair in nested ascending order that supplies the needed ranks.
    std::pair<int, int> pair;
    const int first = parts.first();
    if (target.need == 0) {
      pair = {first, parts.after(first)};
    } else if ((target.need & (target.need - 1)) == 0) {
      const int needed = 4 * std::countr_zero(target.need) + suit;
      pair = needed == first ? std::pair{needed, parts.after(first)} : std::pair{first, needed};
    } else {
      pair = {4 * std::countr_zero(target.need) + suit,
              4 * (std::bit_width(target.need) - 1) + suit};
    }
    flush_pair = target.score > flush_best ? pair : std::min(flush_pair, pair);
    flush_best = target.score;
  }

  if (rank_best > flush_best) {
    const int second_rank = std::countr_zero(second_ranks);
    substitutes[0] = parts.lowest_of_rank(first_rank);
    substitutes[1] = second_rank == first_rank
                         ? parts.lowest_of_rank(first_rank, substitutes[0] % 4)
                         : parts.lowest_of_rank(second_rank);
    return rank_best;
  }
  substitutes[0] = flush_pair.first;
  substitutes[1] = flush_pair.second;
  return flush_best;
}

}  // namespace

int WildSearch::run(const HandTables& tables, std::uint64_t pool_key, std::uint64_t pool_lanes,
                    int pool_size, const int* wild_cards, int wild_count, int* substitutes) {
  assert(pool_size >= 5 && pool_size <= MAX_POOL);
  assert(wild_count == 1 || wild_count == 2);
  const Split parts = split(pool_key, pool_lanes, pool_size, wild_cards, wild_count);
  return wild_count == 1 ? search_one(tables, parts, substitutes)
                         : search_two(tables, parts, substitutes);
}

}  // namespace quillon
