#include "core/poker/seven_card_tables.hpp"

#include <gtest/gtest.h>

#include <array>
#include <set>

#include "core/base/rng.hpp"

namespace quillon {
namespace {

void for_each_seven(int rank, int left, std::uint64_t key, std::array<int, 13>& counts,
                    const auto& visit) {
  if (rank == 13) {
    if (left == 0) visit(key, counts);
    return;
  }
  for (int count = 0; count <= std::min(4, left); ++count) {
    counts[rank] = count;
    for_each_seven(rank + 1, left - count, key + count * SevenCardTables::rank_hash(rank), counts,
                   visit);
  }
  counts[rank] = 0;
}

TEST(SevenCardTables, EverySevenCardRankMultisetHasASlotAndItsPlainScore) {
  SevenCardTables::ensure_built();
  std::set<unsigned> slots;
  int multisets = 0;
  std::array<int, 13> counts{};
  for_each_seven(0, 7, 0, counts, [&](std::uint64_t key, const std::array<int, 13>& held) {
    ++multisets;
    slots.insert(SevenCardTables::slot(key));
    ASSERT_EQ(SevenCardTables::nonflush_score(key), HandTables::plain_nonflush_score(held));
  });
  EXPECT_EQ(multisets, SevenCardTables::MULTISETS);
  EXPECT_EQ(slots.size(), static_cast<std::size_t>(SevenCardTables::MULTISETS));
}

// What the inline path lets through: every id a card and no id twice, for any mix of ids
// below 64 (the range check has already turned away the rest).
TEST(SevenCardTables, ValidPoolAcceptsExactlySevenDistinctCards) {
  // Both entry tables carry the same lanes: the seven-card path reads one, the other sizes
  // the other.
  const auto judge_with = [](const std::array<SevenCardTables::Entry, 64>& entries,
                             const std::array<int, 7>& ids) {
    std::uint64_t sum = 0;
    std::uint64_t any = 0;
    for (const int id : ids) {
      sum += entries[id].lane;
      any |= entries[id].lane;
    }
    return SevenCardTables::valid_pool(sum, any);
  };
  const auto judge = [&](const std::array<int, 7>& ids) {
    const bool verdict = judge_with(SevenCardTables::ENTRIES, ids);
    EXPECT_EQ(judge_with(SevenCardTables::HASH_ENTRIES, ids), verdict);
    return verdict;
  };
  const auto truth = [](const std::array<int, 7>& ids) {
    std::set<int> seen(ids.begin(), ids.end());
    return seen.size() == ids.size() && *seen.rbegin() < 52;
  };
  // Carries that could hide a repeat: the top card of a lane three or seven times, spare
  // ids beside their neighbours.
  const std::array<std::array<int, 7>, 6> tricky{{{48, 48, 48, 0, 1, 2, 3},
                                                  {48, 48, 48, 48, 48, 48, 48},
                                                  {52, 52, 0, 1, 2, 3, 4},
                                                  {52, 53, 54, 55, 56, 57, 63},
                                                  {51, 47, 43, 39, 35, 31, 27},
                                                  {44, 48, 48, 4, 8, 12, 16}}};
  for (const auto& ids : tricky) EXPECT_EQ(judge(ids), truth(ids)) << ids[0] << " " << ids[1];
  Rng rng(4242);
  for (int i = 0; i < 200000; ++i) {
    std::array<int, 7> ids{};
    // Mostly small ranges, so that repeats and spare ids are common.
    const int top = i % 3 == 0 ? 63 : (i % 3 == 1 ? 51 : 15);
    for (int& id : ids) id = static_cast<int>(rng.randi_range(0, top));
    ASSERT_EQ(judge(ids), truth(ids));
  }
}

}  // namespace
}  // namespace quillon
