/*
 * Pins down the random generator that replays depend on: equal seeds give equal sequences, bounded
 * draws match pcg32's own, and a few values are written out as constants. Several tests run two
 * generators in lockstep, so they check how many raw draws a call uses as well as its result.
 */
#include "core/base/rng.hpp"

#include <gtest/gtest.h>

#include <set>

#include <pcg_random.hpp>

namespace quillon {
namespace {

TEST(Rng, SameSeedGivesSameSequenceAndOtherSeedsDiffer) {
  Rng a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const auto value = a.next_u32();
    EXPECT_EQ(value, b.next_u32());
    differs = differs || value != c.next_u32();
  }
  EXPECT_TRUE(differs);
}

TEST(Rng, SmallRangesDrawWhatPcgsOwnBoundedDrawDraws) {
  // Every shuffle and pick of the rules draws from spans like these; each must be the
  // very draw pcg's bounded operator makes, rejected tail included.
  for (const std::uint64_t seed : {1ull, 77ull, 0x9e3779b97f4a7c15ull}) {
    Rng rng(seed);
    pcg32 reference(seed);
    for (int round = 0; round < 40; ++round) {
      for (std::uint32_t span = 1; span <= 80; ++span) {
        // A span of 1 has a single answer, so the reference is not advanced for it. If randi_range
        // spent a draw there, the two would be out of step from the next span on.
        ASSERT_EQ(rng.randi_range(3, 3 + static_cast<std::int64_t>(span) - 1),
                  3 + static_cast<std::int64_t>(span == 1 ? 0 : reference(span)))
            << "span " << span << " seed " << seed;
      }
    }
  }
}

TEST(Rng, SequenceIsPinnedAcrossPlatforms) {
  // Boards and decks replay from their seeds, so these values may never change.
  Rng rng(12345);
  EXPECT_EQ(rng.randi_range(0, 99), 39);
  EXPECT_EQ(rng.randi_range(0, 99), 3);
  EXPECT_EQ(rng.randi_range(0, 99), 83);
  Rng pinned(1);
  EXPECT_EQ(pinned.next_u32(), 1412771199u);
  EXPECT_DOUBLE_EQ(pinned.randf(), 0.41702283195364365);
}

TEST(Rng, DrawsStayInRangeAndCoverIt) {
  Rng rng(7);
  std::set<std::int64_t> seen;
  for (int i = 0; i < 2000; ++i) {
    const double real = rng.randf();
    ASSERT_GE(real, 0.0);
    ASSERT_LT(real, 1.0);
    // Both ends are included, so -2 to 3 gives the six values counted below.
    const auto whole = rng.randi_range(-2, 3);
    ASSERT_GE(whole, -2);
    ASSERT_LE(whole, 3);
    seen.insert(whole);
  }
  EXPECT_EQ(seen.size(), 6u);
  EXPECT_EQ(rng.randi_range(5, 5), 5);
  // A reversed range gives back its first bound.
  EXPECT_EQ(rng.randi_range(5, 1), 5);
}

TEST(Rng, SeedZeroDrawsAFreshSeed) {
  Rng a(0), b(0);
  // seed() reports the seed drawn in place of 0, not the 0 passed in.
  EXPECT_NE(a.seed(), 0u);
  EXPECT_NE(a.seed(), b.seed());
}

TEST(Rng, ShuffleKeepsEveryItem) {
  Rng rng(9);
  std::vector<int> items{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  rng.shuffle(items);
  std::multiset<int> sorted(items.begin(), items.end());
  EXPECT_EQ(sorted, (std::multiset<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

}  // namespace
TEST(Rng, PickIndexIsTheSameDrawAsTheClosedRangeAndNeverLeavesTheList) {
  Rng picks(77);
  Rng ranges(77);
  for (std::size_t count : {1u, 2u, 3u, 7u, 52u, 1000u}) {
    for (int i = 0; i < 50; ++i) {
      const std::size_t pick = picks.pick_index(count);
      EXPECT_LT(pick, count);
      EXPECT_EQ(pick, static_cast<std::size_t>(ranges.randi_range(0, static_cast<std::int64_t>(count) - 1)));
    }
  }
  // Equal picks could still hide an extra draw at the end; equal next outputs show that both
  // generators used the same number.
  EXPECT_EQ(picks.next_u32(), ranges.next_u32());
}

TEST(Rng, MixSeedIsSplitmix64) {
  // The published first outputs of splitmix64 started from 0.
  EXPECT_EQ(Rng::mix_seed(0), 0xe220a8397b1dcdafULL);
  // The second argument chooses the place in the sequence: 2 gives splitmix64's second output from
  // 0.
  EXPECT_EQ(Rng::mix_seed(0, 2), 0x6e789e6aa1b965f4ULL);
  EXPECT_NE(Rng::mix_seed(41), Rng::mix_seed(42));
}

}  // namespace quillon
