/*
 * Compares the lookup tables with direct enumeration. A collection of ranks is identified by a key
 * that is the sum of one term per card, and a recursive helper builds both that key and the
 * matching counts. The tests use these to check that indexes are dense, that one- and two-card
 * completions match trial of each rank, and that flush completions respect the ranks still free.
 * The last test checks the mask-based scorer against adding cards one by one.
 */
#include "core/poker/hand_tables.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "core/base/rng.hpp"

namespace quillon {
namespace {

// Every multiset of `size` cards over 13 ranks with at most four of a rank, as a key.
void for_each_multiset(
    int size, int rank, std::uint64_t key, std::array<int, 13>& counts,
    const std::function<void(std::uint64_t, const std::array<int, 13>&)>& visit) {
  // The size argument is the number of cards still to place, so a branch that reaches the end with
  // cards left over is dropped unvisited.
  if (rank == 13) {
    if (size == 0) visit(key, counts);
    return;
  }
  for (int count = 0; count <= std::min(4, size); ++count) {
    counts[rank] = count;
    for_each_multiset(size - count, rank + 1, key + count * HandTables::rank_key(rank), counts,
                      visit);
  }
  // The array is shared by the whole recursion, so this slot is handed back as zero.
  counts[rank] = 0;
}

TEST(HandTables, EveryMultisetOfASizeHasItsOwnDenseIndex) {
  const HandTables& tables = HandTables::get();
  // Number of rank multisets for 0 to 8 cards. Two cards give 13 pairs and 78 mixed choices, 91 in
  // all. Five give 6188 without the limit, less the 13 cases of five alike, so 6175. A larger
  // MAX_TABLE_CARDS needs more entries.
  const std::size_t expected[] = {1, 13, 91, 455, 1820, 6175, 18395, 49205, 120055};
  for (int size = 0; size <= HandTables::MAX_TABLE_CARDS; ++size) {
    std::set<int> seen;
    std::array<int, 13> counts{};
    for_each_multiset(size, 0, 0, counts, [&](std::uint64_t key, const std::array<int, 13>&) {
      const int index = tables.multiset_index(key, size);
      ASSERT_GE(index, 0);
      ASSERT_LT(index, static_cast<int>(expected[size]));
      seen.insert(index);
    });
    // Indexes lie below the expected count, so seeing that many different ones proves both that no
    // two multisets share an index and that there are no gaps.
    EXPECT_EQ(seen.size(), expected[size]) << size;
    EXPECT_EQ(tables.multiset_count(size), expected[size]) << size;
  }
}

TEST(HandTables, CompletionsMatchScoringEveryAddition) {
  const HandTables& tables = HandTables::get();
  std::array<int, 13> counts{};
  for (int size = 4; size <= 6; ++size) {
    for_each_multiset(size, 0, 0, counts, [&](std::uint64_t key, const std::array<int, 13>& held) {
      int best_pair = HandTables::NO_HAND;
      unsigned first_ranks = 0;
      for (int first = 0; first < 13; ++first) {
        if (held[first] == 4) continue;
        int best = HandTables::NO_HAND;
        unsigned ranks = 0;
        for (int second = 0; second < 13; ++second) {
          // The first added card counts too: with three of a rank held, adding it first rules it
          // out as the second.
          if (held[second] + (second == first ? 1 : 0) == 4) continue;
          auto both = held;
          ++both[first];
          ++both[second];
          const int score = HandTables::plain_nonflush_score(both);
          // A better score clears the mask before the equality test below sets the current bit.
          // The mask therefore ends with each rank that ties for the best, not just the first one
          // found.
          if (score > best) {
            best = score;
            ranks = 0;
          }
          if (score == best) ranks |= 1u << second;
        }
        unsigned tabled_ranks = 0;
        // Adding a card only adds its rank key, so the table is asked about the enlarged
        // collection, which has one card more.
        ASSERT_EQ(tables.best_addition(key + HandTables::rank_key(first), size + 1, tabled_ranks),
                  best);
        ASSERT_EQ(tabled_ranks, ranks);
        // The same tie handling one level up: first_ranks keeps the first cards from which the
        // best two-card result can still be reached.
        if (best > best_pair) {
          best_pair = best;
          first_ranks = 0;
        }
        if (best == best_pair) first_ranks |= 1u << first;
      }
      unsigned tabled_first = 0;
      ASSERT_EQ(tables.best_pair_addition(key, size, tabled_first), best_pair);
      ASSERT_EQ(tabled_first, first_ranks);
    });
  }
}

TEST(HandTables, FlushCompletionsHoldWhenAWildCardsOwnFaceIsNotFree) {
  const HandTables& tables = HandTables::get();
  Rng rng(13);
  for (unsigned held = 0; held <= HandTables::LANE; ++held) {
    for (int adds = 1; adds <= 2; ++adds) {
      // Up to two ranks outside `held` are taken by the wild cards themselves.
      unsigned free = ~held & HandTables::LANE;
      for (int taken = static_cast<int>(rng.randi_range(0, 2)); taken > 0 && free != 0; --taken) {
        unsigned rest = free;
        // Picks a random set bit: each step clears the lowest one, and the expression after the
        // loop isolates the lowest that remains. With free 10110 and one skip, rest becomes 10100,
        // the bit 00100 is taken and free ends as 10010. The skip count stays below the number of
        // set bits, so rest cannot run empty.
        for (auto skip = rng.randi_range(0, HandTables::count_bits(free) - 1); skip > 0; --skip) {
          rest &= rest - 1;
        }
        free &= ~(rest & (0u - rest));
      }
      const auto fast = tables.flush_completion(held, free, adds);
      const auto plain = HandTables::plain_flush_completion(held, free, adds);
      ASSERT_EQ(fast.score, plain.score) << held << " " << free << " " << adds;
      // Without a flush only the NO_HAND score is compared, so nothing may be assumed about need
      // in that case.
      if (plain.score != HandTables::NO_HAND) {
        ASSERT_EQ(fast.need, plain.need);
      }
    }
  }
}

// The best non-flush score with up to `adds` added cards, by trying every addition.
int every_addition(const std::array<int, 13>& held, const std::array<int, 13>& free, int adds) {
  // Starts from the cards alone because additions are optional, so the result also covers using
  // fewer than the allowed number.
  int best = HandTables::plain_nonflush_score(held);
  for (int first = 0; first < 13 && adds >= 1; ++first) {
    if (free[first] < 1) continue;
    auto one = held;
    ++one[first];
    best = std::max(best, HandTables::plain_nonflush_score(one));
    // Starts at first because the order of two additions does not matter. Taking the same rank
    // twice needs two free cards of it.
    for (int second = first; second < 13 && adds >= 2; ++second) {
      if (free[second] < (second == first ? 2 : 1)) continue;
      auto two = one;
      ++two[second];
      best = std::max(best, HandTables::plain_nonflush_score(two));
    }
  }
  return best;
}

HandTables::RankMasks masks_of(const std::array<int, 13>& counts) {
  HandTables::RankMasks masks;
  for (int index = 0; index < 13; ++index) {
    for (int n = 0; n < counts[index]; ++n) masks = HandTables::with_rank(masks, index);
  }
  return masks;
}

// Whatever the pool's size, and whether or not the wild cards' own faces (or cards left
// out of the pool) take ids of the ranks held.
TEST(HandTables, RankScoresWithAdditionsMatchTryingEveryAddition) {
  Rng rng(29);
  const auto check = [&](const std::array<int, 13>& held) {
    std::array<int, 13> free{};
    for (int index = 0; index < 13; ++index) free[index] = 4 - held[index];
    for (int taken = static_cast<int>(rng.randi_range(0, 3)); taken > 0; --taken) {
      const auto index = static_cast<std::size_t>(rng.randi_range(0, 12));
      // A draw that hits a rank with nothing free takes nothing, so up to three cards are removed
      // and no count goes negative.
      if (free[index] > 0) --free[index];
    }
    unsigned once = 0;
    // Two masks describe availability fully for at most two additions: a rank with three or four
    // free cards behaves like one with two, and a rank with one free card appears only in the
    // first mask.
    unsigned twice = 0;
    for (int index = 0; index < 13; ++index) {
      if (free[index] >= 1) once |= 1u << index;
      if (free[index] >= 2) twice |= 1u << index;
    }
    for (int adds = 0; adds <= 2; ++adds) {
      ASSERT_EQ(HandTables::plain_nonflush_score(masks_of(held), once, twice, adds),
                every_addition(held, free, adds))
          << ::testing::PrintToString(held) << " free " << ::testing::PrintToString(free)
          << " adds " << adds;
    }
  };
  std::array<int, 13> counts{};
  for (int size = 3; size <= 7; ++size) {
    for_each_multiset(size, 0, 0, counts,
                      [&](std::uint64_t, const std::array<int, 13>& held) { check(held); });
  }
  // Sizes 3 to 7 were enumerated in full; size 8 alone has 120055 multisets, so 8 to 12 cards are
  // sampled.
  for (int round = 0; round < 20000; ++round) {
    std::array<int, 13> held{};
    for (int size = static_cast<int>(rng.randi_range(8, 12)); size > 0;) {
      const auto index = static_cast<std::size_t>(rng.randi_range(0, 12));
      // The remaining size drops only when a card is placed, so a full rank leads to another draw
      // and the hand reaches its intended size.
      if (held[index] < 4) {
        ++held[index];
        --size;
      }
    }
    check(held);
  }
}

}  // namespace
}  // namespace quillon
