/*
 * Checks WildPool against the plain searches over random deals: its score against
 * HandEvaluator::best_wild_score, and its sleeve_card against SleeveCard::best. Seeds are fixed,
 * so a failing round comes back on the next run, but each test's generator advances with every
 * draw, so changing one round's draws changes those after it.
 */
#include "core/poker/wild_pool.hpp"

#include <gtest/gtest.h>

#include "core/poker/card.hpp"
#include "core/poker/deck.hpp"
#include "core/poker/hand_evaluator.hpp"
#include "core/poker/sleeve_card.hpp"
#include "core/base/rng.hpp"
#include "core/poker/pool_maker.hpp"

namespace quillon {
namespace {

// Draws zero to three positions from -1 to size, both ends one step outside the pool and repeats
// possible, so the rules on which positions count are exercised too.
std::vector<int> random_wilds(Rng& rng, int size) {
  std::vector<int> wilds;
  const int count = static_cast<int>(rng.randi_range(0, 3));
  for (int i = 0; i < count; ++i) wilds.push_back(static_cast<int>(rng.randi_range(-1, size)));
  return wilds;
}

TEST(WildPool, ScoresEveryPoolExactlyAsThePlainSearch) {
  Rng rng(5);
  for (int round = 0; round < 600; ++round) {
    Deck deck(static_cast<std::uint64_t>(round) + 1);
    const int size = static_cast<int>(rng.randi_range(5, 13));
    const std::vector<int> pool = deck.deal(size);
    const std::vector<int> wilds = random_wilds(rng, size);
    ASSERT_EQ(WildPool::score(pool, wilds), HandEvaluator::best_wild_score(pool, wilds))
        << Card::list_to_string(pool) << " wilds " << ::testing::PrintToString(wilds);
  }
}

TEST(WildPool, ConjuresTheCardThePlainSearchConjures) {
  Rng rng(6);
  for (int round = 0; round < 500; ++round) {
    Deck deck(static_cast<std::uint64_t>(round) + 1);
    const int hole_size = static_cast<int>(rng.randi_range(1, 7));
    const std::vector<int> hole = deck.deal(hole_size);
    const std::vector<int> community = deck.deal(static_cast<int>(rng.randi_range(0, 5)));
    const std::vector<int> excluded = deck.deal(static_cast<int>(rng.randi_range(0, 5)));
    // Mostly hole positions, the shortcut's case; now and then one beyond the hole.
    std::vector<int> wilds;
    // The count is drawn once, in the initialiser, and positions may repeat.
    for (int i = static_cast<int>(rng.randi_range(0, 3)); i > 0; --i) {
      wilds.push_back(static_cast<int>(rng.randi_range(0, hole_size - 1)));
    }
    if (round % 10 == 0) wilds.push_back(static_cast<int>(rng.randi_range(-1, hole_size + 2)));
    ASSERT_EQ(WildPool::sleeve_card(hole, community, excluded, wilds),
              SleeveCard::best(hole, community, excluded, wilds))
        << Card::list_to_string(hole) << " | " << Card::list_to_string(community) << " wilds "
        << ::testing::PrintToString(wilds);
  }
}

// The shapes where the searches have their special cases: flushes decide (few suits), wild
// cards' faces use up a rank (few ranks), straights crowd (narrow), over every hole size a
// fight deals and every count of wild positions.
TEST(WildPool, ConjuresThePlainSearchsCardInEveryShape) {
  testing::PoolMaker maker(61);
  using Shape = testing::PoolMaker::Shape;
  int checked = 0;
  for (const Shape shape : {Shape::ANY, Shape::FEW_SUITS, Shape::FEW_RANKS, Shape::NARROW}) {
    for (int hole_size = 1; hole_size <= 5; ++hole_size) {
      for (int wild_count = 0; wild_count <= 3; ++wild_count) {
        for (int round = 0; round < 12; ++round) {
          // Rounds 0 and 6 get three community cards, 3 and 9 four, the rest five, so even a
          // one-card hole reaches five cards once the conjured one joins.
          const int community_size = round % 3 == 0 ? 3 + round % 2 : 5;
          const int excluded_size = round % 4;
          const int size = hole_size + community_size + excluded_size;
          if (shape == Shape::FEW_RANKS && size > 16) continue;
          if (shape == Shape::FEW_SUITS && size > 26) continue;
          // At most 5 + 5 + 3 = 13 cards, which even a single suit can fill, so the pool comes
          // back full and the slices below stay in range.
          const std::vector<int> deal = maker.pool(size, shape);
          const std::vector<int> hole(deal.begin(), deal.begin() + hole_size);
          const std::vector<int> community(deal.begin() + hole_size,
                                           deal.begin() + hole_size + community_size);
          const std::vector<int> excluded(deal.begin() + hole_size + community_size, deal.end());
          // Distinct positions within the hole; a one-card hole gets just position 0 for wild
          // counts one to three.
          const std::vector<int> wilds = maker.positions(hole_size, std::min(wild_count, hole_size));
          ASSERT_EQ(WildPool::sleeve_card(hole, community, excluded, wilds),
                    SleeveCard::best(hole, community, excluded, wilds))
              << Card::list_to_string(hole) << " | " << Card::list_to_string(community) << " | "
              << Card::list_to_string(excluded) << " wilds " << ::testing::PrintToString(wilds);
          ++checked;
        }
      }
    }
  }
  // 4 shapes * 5 hole sizes * 4 wild counts * 12 rounds = 960 deals; the floor makes the test fail
  // if skips come to swallow too many of them.
  EXPECT_GT(checked, 800);
}

}  // namespace
}  // namespace quillon
