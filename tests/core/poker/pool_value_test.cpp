/*
 * Checks PoolValue, which takes cards one at a time, against HandEvaluator::best_score on the same
 * cards. The tests cover growth card by card, refused ids, and copies that go their own way from a
 * common start.
 */
#include "core/poker/pool_value.hpp"

#include <gtest/gtest.h>

#include "core/poker/hand_evaluator.hpp"
#include "core/poker/pool_maker.hpp"

namespace quillon {
namespace {

using testing::PoolMaker;
using Shape = PoolMaker::Shape;

TEST(PoolValue, ScoresEveryPoolItIsBuiltIntoAsBestScoreDoes) {
  PoolMaker maker(8128);
  const Shape shapes[] = {Shape::ANY, Shape::FEW_RANKS, Shape::FEW_SUITS, Shape::NARROW};
  for (int i = 0; i < 20000; ++i) {
    const auto cards = maker.pool(12, shapes[i % 4]);
    PoolValue pool;
    std::vector<int> so_far;
    for (const int id : cards) {
      ASSERT_TRUE(pool.add(id));
      so_far.push_back(id);
      ASSERT_EQ(pool.size(), static_cast<int>(so_far.size()));
      // Checked after each add, so a wrong running state shows at the first size it spoils, from
      // one card to twelve.
      ASSERT_EQ(pool.score(), HandEvaluator::best_score(so_far)) << Card::list_to_string(so_far);
    }
  }
}

TEST(PoolValue, RefusesIdsOutsideTheDeckAndRepeatsWithoutChanging) {
  PoolValue pool;
  for (const int id : {0, 5, 17, 30, 51, 44}) ASSERT_TRUE(pool.add(id));
  const int before = pool.score();
  // The first four lie outside 0..51, with -1 and 52 just past each end; the last three are
  // already held.
  for (const int id : {-1, 52, 64, 1 << 20, 17, 51, 0}) {
    EXPECT_FALSE(pool.add(id)) << id;
    EXPECT_EQ(pool.size(), 6) << id;
    EXPECT_EQ(pool.score(), before) << id;
  }
  EXPECT_TRUE(pool.contains(17));
  EXPECT_FALSE(pool.contains(18));
  EXPECT_FALSE(pool.contains(-1));
  EXPECT_FALSE(pool.contains(52));
  EXPECT_EQ(PoolValue().score(), HandEvaluator::NO_HAND);
}

TEST(PoolValue, ABranchedCopyLeavesTheSharedBoardAlone) {
  const std::vector<int> board{Card::make(14, 0), Card::make(13, 0), Card::make(12, 0),
                               Card::make(11, 0), Card::make(2, 1)};
  PoolValue shared;
  for (const int id : board) shared.add(id);
  PoolValue with_ten = shared;
  with_ten.add(Card::make(10, 0));
  with_ten.add(Card::make(3, 2));
  // Category 8 followed by the high card 14 as the first of five base-15 digits: 8 * 15^5 + 14 *
  // 15^4 = 6075000 + 708750.
  EXPECT_EQ(with_ten.score(), 6783750);  // the ace-high straight flush
  EXPECT_EQ(shared.size(), 5);
  EXPECT_EQ(shared.score(), HandEvaluator::best_score(board));
}

}  // namespace
}  // namespace quillon
