/*
 * Checks hand scoring, best-hand selection, wild substitution and discard advice against fixed
 * values and against a reference evaluator. A score is one integer, the category times 15^5 plus
 * five base-15 rank digits, so comparing integers compares hands. Random pools come from a maker
 * with a fixed seed, go through both evaluators, and are printed on a mismatch. Returned cards are
 * compared as well as scores, because equal scores can hide a different choice among tied hands or
 * substitutes.
 */
#include "core/poker/hand_evaluator.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <thread>

#include "core/poker/card.hpp"
#include "core/poker/pool_maker.hpp"
#include "core/poker/reference_evaluator.hpp"

namespace quillon {
namespace {

using testing::PoolMaker;
using testing::ReferenceEvaluator;
using Category = HandEvaluator::Category;
using Shape = PoolMaker::Shape;

// Keeps the order in which the cards are written. The tests depend on it, since ties are settled
// by position and wilds are named by their index in the pool.
std::vector<int> cards(std::initializer_list<const char*> texts) {
  std::vector<int> ids;
  for (const char* text : texts) ids.push_back(Card::from_string(text));
  return ids;
}

// Wilds are printed as positions in the pool, not as card ids, which is enough to rebuild a
// failing case by hand.
std::string describe(const std::vector<int>& pool, const std::vector<int>& wilds = {}) {
  std::string text = Card::list_to_string(pool) + " wild";
  for (const int w : wilds) text.append(" ").append(std::to_string(w));
  return text;
}

// --- Values the rules pin down ---------------------------------------------------------

struct Pinned {
  const char* name;
  // Must hold exactly five cards, because the reference call below reads indexes 0 to 4. They need
  // not be sorted by rank.
  std::vector<const char*> hand;
  // Category times 759375, then five digits weighted 50625, 3375, 225, 15 and 1, with the paired
  // ranks ahead of the kickers. A pair of twos with A K Q gives 759375 + 2*50625 + 2*3375 + 14*225
  // + 13*15 + 12 = 870732.
  int score;
  Category category;
};

TEST(HandEvaluator, ScoresTheReferenceValues) {
  // Straights fill only the first digit, with their high card: ace high is 4*759375 + 14*50625 =
  // 3746250. In the five-high straight the ace counts low, so the digit is 5 and the score
  // 3290625.
  const std::vector<Pinned> table{
      {"ace-high straight flush",
       {"As", "Ks", "Qs", "Js", "Ts"},
       6783750,
       Category::STRAIGHT_FLUSH},
      {"five-high straight flush",
       {"5h", "4h", "3h", "2h", "Ah"},
       6328125,
       Category::STRAIGHT_FLUSH},
      {"ace-high straight", {"Ad", "Ks", "Qh", "Jc", "Ts"}, 3746250, Category::STRAIGHT},
      {"six-high straight", {"6d", "5s", "4h", "3c", "2s"}, 3341250, Category::STRAIGHT},
      {"five-high straight", {"Ad", "2s", "3h", "4c", "5s"}, 3290625, Category::STRAIGHT},
      {"four aces, king", {"As", "Ah", "Ad", "Ac", "Ks"}, 6074998, Category::QUADS},
      {"twos with A K Q", {"2s", "2h", "Ad", "Kc", "Qs"}, 870732, Category::PAIR},
      {"weakest hand", {"7s", "5h", "4d", "3c", "2s"}, 372197, Category::HIGH_CARD},
      {"eights full of kings",
       {"8s", "8h", "8d", "Kc", "Ks"},
       6 * 759375 + 8 * 50625 + 8 * 3375 + 8 * 225 + 13 * 15 + 13,
       Category::FULL_HOUSE},
      {"kings and sevens, ace",
       {"Ks", "7h", "Kd", "7c", "As"},
       2 * 759375 + 13 * 50625 + 13 * 3375 + 7 * 225 + 7 * 15 + 14,
       Category::TWO_PAIR},
      {"Q-K-A-2-3 is no straight",
       {"Qs", "Kh", "Ad", "2c", "3s"},
       14 * 50625 + 13 * 3375 + 12 * 225 + 3 * 15 + 2,
       Category::HIGH_CARD},
  };
  for (const auto& row : table) {
    std::vector<int> hand;
    for (const char* text : row.hand) hand.push_back(Card::from_string(text));
    EXPECT_EQ(HandEvaluator::score5(hand), row.score) << row.name;
    // Five cards have a single five-card subset, so the search must give the same score as direct
    // scoring.
    EXPECT_EQ(HandEvaluator::best_score(hand), row.score) << row.name;
    // The category is the whole part after dividing by 759375: 870732 gives 1, a pair.
    EXPECT_EQ(HandEvaluator::category_of(row.score), row.category) << row.name;
    EXPECT_EQ(ReferenceEvaluator::score5({hand[0], hand[1], hand[2], hand[3], hand[4]}), row.score)
        << row.name;
  }
  EXPECT_EQ(HandEvaluator::category_name(6074998), "Four of a Kind");
  EXPECT_EQ(HandEvaluator::category_name(372197), "High Card");
  // NO_HAND gets the same name as a real high card, so the name alone cannot tell a caller that
  // there was no hand.
  EXPECT_EQ(HandEvaluator::category_name(HandEvaluator::NO_HAND), "High Card");
}

TEST(HandEvaluator, OrdersHandsLikePoker) {
  // Each hand beats the one before it.
  const std::vector<std::vector<int>> ladder{
      cards({"7s", "5h", "4d", "3c", "2s"}), cards({"Ks", "Qh", "Jd", "9c", "8s"}),
      cards({"2s", "2h", "Ad", "Kc", "Qs"}), cards({"As", "Ah", "Kd", "Qc", "Js"}),
      cards({"3s", "3h", "2d", "2c", "As"}), cards({"2s", "2h", "2d", "Kc", "Qs"}),
      cards({"Ad", "2s", "3h", "4c", "5s"}), cards({"2d", "3s", "4h", "5c", "6s"}),
      cards({"Ad", "Ks", "Qh", "Jc", "Ts"}), cards({"7h", "5h", "4h", "3h", "2h"}),
      cards({"Ah", "Kh", "Qh", "Jh", "9h"}), cards({"2s", "2h", "2d", "3c", "3s"}),
      cards({"2s", "2h", "2d", "2c", "3s"}), cards({"Ah", "2h", "3h", "4h", "5h"}),
      cards({"Ts", "Js", "Qs", "Ks", "As"}),
  };
  // Comparing neighbours is enough because integer order is transitive. The rungs include tight
  // boundaries between categories: the flush A K Q J 9 scores 4552374 and the full house of twos
  // over threes 4664748.
  for (std::size_t i = 1; i < ladder.size(); ++i) {
    EXPECT_GT(HandEvaluator::score5(ladder[i]), HandEvaluator::score5(ladder[i - 1]))
        << Card::list_to_string(ladder[i]);
  }
}

TEST(HandEvaluator, FlushesCompareRankByRankAndNeverBySuit) {
  const auto high = cards({"Ah", "Qh", "9h", "6h", "3h"});
  // Differs from the first hand only in the fifth card, 2 against 3, which is the last digit. The
  // scores are therefore one point apart, and dropping that digit would turn the win into a tie.
  const auto lower_fifth = cards({"As", "Qs", "9s", "6s", "2s"});
  const auto same_in_clubs = cards({"Ac", "Qc", "9c", "6c", "3c"});
  EXPECT_GT(HandEvaluator::score5(high), HandEvaluator::score5(lower_fifth));
  EXPECT_EQ(HandEvaluator::score5(high), HandEvaluator::score5(same_in_clubs));
  // Straights with the same high card are equal whatever the suits.
  EXPECT_EQ(HandEvaluator::score5(cards({"9s", "8h", "7d", "6c", "5s"})),
            HandEvaluator::score5(cards({"9h", "8d", "7c", "6s", "5h"})));
}

TEST(HandEvaluator, FewerThanFiveCardsMakeNoHand) {
  // Four aces would be quads if a partial hand could score, so this pool shows that the card count
  // is tested before the ranks matter.
  const auto four = cards({"As", "Ah", "Ad", "Ac"});
  EXPECT_EQ(HandEvaluator::best_score(four), HandEvaluator::NO_HAND);
  EXPECT_TRUE(HandEvaluator::best_hand(four).empty());
  EXPECT_EQ(HandEvaluator::best_score(std::vector<int>{}), HandEvaluator::NO_HAND);
  EXPECT_EQ(HandEvaluator::score5(four), HandEvaluator::NO_HAND);
  // score5 takes exactly five cards and does not search. Six cards give NO_HAND as well, so larger
  // pools must go through best_score.
  EXPECT_EQ(HandEvaluator::score5(cards({"As", "Ah", "Ad", "Ac", "Ks", "Kh"})),
            HandEvaluator::NO_HAND);
  // Wilds do not make up for missing cards: the pool comes back with nothing substituted.
  const auto [score, substituted] = HandEvaluator::best_with_wilds(four, {0, 1});
  EXPECT_EQ(score, HandEvaluator::NO_HAND);
  EXPECT_EQ(substituted, four);
}

TEST(HandEvaluator, BestHandTakesTheFirstOfEqualSubsetsInPositionOrder) {
  // Two aces on the board and two kings, one in each place: both A-A-K-K-x subsets with
  // the queen kicker tie, and the earlier positions win.
  const auto pool = cards({"Kh", "Qd", "As", "Ah", "Kd", "Qc", "2s"});
  // Positions 0,1,2,3,4 and 0,2,3,4,5 both make aces and kings with a queen. The first list is
  // smaller at its second entry, so the queen at index 1 is chosen. The cards come back in pool
  // order, not sorted by rank.
  EXPECT_EQ(HandEvaluator::best_hand(pool), cards({"Kh", "Qd", "As", "Ah", "Kd"}));
  // A straight on the board that either hole nine completes the same way.
  const auto straight = cards({"9s", "9h", "8d", "7c", "6s", "5h", "2c"});
  EXPECT_EQ(HandEvaluator::best_hand(straight), cards({"9s", "8d", "7c", "6s", "5h"}));
  EXPECT_EQ(HandEvaluator::best_hand(pool), ReferenceEvaluator::best_hand(pool));
}

// Each inner loop starts one above the outer one, so each combination of five ids is visited once
// and in one order only. The category totals add a check that does not depend on the reference
// evaluator.
TEST(HandEvaluator, EveryFiveCardHandMatchesTheRulesAndThePokerCounts) {
  std::array<int, 9> per_category{};
  int mismatches = 0;
  std::vector<int> hand(5);
  for (int a = 0; a < 52; ++a) {
    for (int b = a + 1; b < 52; ++b) {
      for (int c = b + 1; c < 52; ++c) {
        for (int d = c + 1; d < 52; ++d) {
          for (int e = d + 1; e < 52; ++e) {
            hand = {a, b, c, d, e};
            const int fast = HandEvaluator::score5(hand);
            const int reference = ReferenceEvaluator::score5({a, b, c, d, e});
            // Mismatches keep being counted, but only the first five are printed, so a broad
            // failure does not flood the output.
            if (fast != reference && ++mismatches <= 5) {
              ADD_FAILURE() << Card::list_to_string(hand) << ": " << fast << " vs " << reference;
            }
            // Uses the category's integer value as the array index, so the categories must run
            // from 0 for high card to 8 for straight flush.
            ++per_category[static_cast<int>(HandEvaluator::category_of(fast))];
          }
        }
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
  // The textbook counts of the 2,598,960 hands.
  EXPECT_EQ(per_category,
            (std::array<int, 9>{1302540, 1098240, 123552, 54912, 10200, 5108, 3744, 624, 40}));
}

TEST(HandEvaluator, ThreadsThatFirstUseTheTablesTogetherAgree) {
  // In a fresh process this is the first use: every thread races to the lazy tables.
  PoolMaker maker(8080);
  std::vector<std::vector<int>> pools;
  for (int i = 0; i < 200; ++i) pools.push_back(maker.pool(7));
  // Sized before the threads start and not resized while they run, because each thread keeps a
  // reference to its own element. The pools are shared but only read, so the test needs no lock.
  std::vector<std::vector<int>> results(4);
  std::vector<std::thread> threads;
  for (auto& result : results) {
    threads.emplace_back([&pools, &result] {
      for (const auto& pool : pools) {
        result.push_back(HandEvaluator::best_with_wilds(pool, {0, 1}).first);
      }
    });
  }
  // The results may be read only after the joins. The expected values are computed later still, on
  // one thread.
  for (auto& thread : threads) thread.join();
  for (std::size_t i = 0; i < pools.size(); ++i) {
    const int expected =
        ReferenceEvaluator::best_with_wilds(pools[i], {0, 1}, [](const std::vector<int>& pool) {
          // The reference does the substitution search here but borrows best_score for scoring.
          // The comparison is thus about the wild search under concurrent use, not a second check
          // of plain scoring.
          return HandEvaluator::best_score(pool);
        }).first;
    for (const auto& result : results) ASSERT_EQ(result[i], expected);
  }
}

// --- Larger pools without wilds -----------------------------------------------------------

TEST(HandEvaluator, BestScoreAndHandMatchTheRulesOnRandomPools) {
  PoolMaker maker(20240611);
  const std::vector<std::pair<Shape, int>> runs{{Shape::ANY, 40000},
                                                {Shape::FEW_RANKS, 8000},
                                                {Shape::FEW_SUITS, 8000},
                                                {Shape::NARROW, 8000}};
  for (const auto& [shape, count] : runs) {
    for (int i = 0; i < count; ++i) {
      // Sizes cycle through 6, 7 and 8, so there are 6, 21 or 56 subsets to choose from.
      const int size = 6 + i % 3;
      const auto pool = maker.pool(size, shape);
      ASSERT_EQ(HandEvaluator::best_score(pool), ReferenceEvaluator::best_score(pool))
          << describe(pool);
      // Equal scores alone would not show whether the tie between subsets was settled the same
      // way.
      ASSERT_EQ(HandEvaluator::best_hand(pool), ReferenceEvaluator::best_hand(pool))
          << describe(pool);
    }
  }
}

TEST(HandEvaluator, PoolsBeyondEightCardsAndRepeatedIdsFollowTheRules) {
  // A conjured card can meet its twin from the deck; the literal rules then still hold.
  PoolMaker maker(77);
  for (int i = 0; i < 3000; ++i) {
    // Sizes run from 9 to 12. Shape follows the same counter, so 9 and 11 use ANY while 10 and 12
    // use FEW_SUITS.
    const int size = 9 + i % 4;
    const auto pool = maker.pool(size, i % 2 == 0 ? Shape::ANY : Shape::FEW_SUITS);
    ASSERT_EQ(HandEvaluator::best_score(pool), ReferenceEvaluator::best_score(pool))
        << describe(pool);
    ASSERT_EQ(HandEvaluator::best_hand(pool), ReferenceEvaluator::best_hand(pool))
        << describe(pool);
  }
  for (int i = 0; i < 3000; ++i) {
    auto pool = maker.pool(5 + i % 4, i % 2 == 0 ? Shape::FEW_SUITS : Shape::FEW_RANKS);
    // The target index starts at 1, so the copy cannot land on its own source and the pool is sure
    // to contain a repeated id.
    pool[maker.rng().randi_range(1, static_cast<int>(pool.size()) - 1)] = pool[0];
    ASSERT_EQ(HandEvaluator::best_score(pool), ReferenceEvaluator::best_score(pool))
        << describe(pool);
    ASSERT_EQ(HandEvaluator::best_hand(pool), ReferenceEvaluator::best_hand(pool))
        << describe(pool);
  }
  // Doubled flush cards count twice, as the rules count them.
  const auto doubled = cards({"As", "As", "Ks", "Qs", "Js"});
  // The literal ids are the same five spades: As is 48, and each rank lower is four less, down to
  // 36 for Js. The repeated ace gives two digits of 14, yet the category stays a flush instead of
  // becoming a pair.
  EXPECT_EQ(HandEvaluator::score5(doubled), ReferenceEvaluator::score5({48, 48, 44, 40, 36}));
  EXPECT_EQ(HandEvaluator::category_of(HandEvaluator::score5(doubled)), Category::FLUSH);
}

// --- Wild cards ---------------------------------------------------------------------------

TEST(HandEvaluator, AWildNeverStandsForACardInThePool) {
  // Spades K Q J T on the board, the ace of spades held as the only wild: it may not be
  // itself, so the nine of spades makes a king-high straight flush.
  const auto pool = cards({"As", "Ks", "Qs", "Js", "Ts"});
  const auto [score, substituted] = HandEvaluator::best_with_wilds(pool, {0});
  // 8*759375 + 13*50625 = 6733125, a straight flush with a king as its high card.
  EXPECT_EQ(score, 6733125);
  EXPECT_EQ(substituted, cards({"9s", "Ks", "Qs", "Js", "Ts"}));
  // Substitution is compulsory even when it costs points. At face value the ace would complete the
  // ace-high straight flush worth 6783750, so best_with_wilds can score below best_score on the
  // same pool.
  EXPECT_LT(score, HandEvaluator::best_score(pool));
}

TEST(HandEvaluator, TheFirstWildTakesTheLowestIdThatReachesTheBest) {
  const auto pool = cards({"7s", "7h", "As", "Ah", "Ad", "2c", "3c"});
  const auto [score, substituted] = HandEvaluator::best_with_wilds(pool, {0, 1});
  EXPECT_EQ(score, 6074998);
  // Four aces with a king needs one ace and one king from the two wilds. Ks has id 44 and the aces
  // start at 48, so the first wild settles on the king and leaves Ac to the second. Other kings
  // would score the same but have higher ids.
  EXPECT_EQ(substituted, cards({"Ks", "Ac", "As", "Ah", "Ad", "2c", "3c"}));
  // Searched the other way round, the king goes to the second wild.
  const auto swapped = HandEvaluator::best_with_wilds(pool, {1, 0});
  EXPECT_EQ(swapped.second, cards({"Ac", "Ks", "As", "Ah", "Ad", "2c", "3c"}));
}

TEST(HandEvaluator, OnlyTheFirstTwoDistinctWildPositionsInsideThePoolCount) {
  const auto pool = cards({"2s", "7h", "9d", "Jc", "Kh", "3c", "4d"});
  const auto first_two = HandEvaluator::best_with_wilds(pool, {0, 1});
  // The limit follows the order of the list, so position 2 is dropped here because it is named
  // third.
  const auto three = HandEvaluator::best_with_wilds(pool, {0, 1, 2});
  EXPECT_EQ(three, first_two);
  EXPECT_EQ(three.second[2], pool[2]);  // the third wild plays at face value
  // In a seven-card pool 7 and -1 are out of range and the second 0 is a repeat, which leaves 0
  // and 1. Bad positions are skipped before the limit of two applies; otherwise 7 would use up a
  // place.
  EXPECT_EQ(HandEvaluator::best_with_wilds(pool, {7, 0, -1, 0, 1}), first_two);
  // With no usable position left, the pool is scored as it stands and returned unchanged.
  EXPECT_EQ(HandEvaluator::best_with_wilds(pool, {9}),
            (std::pair{HandEvaluator::best_score(pool), pool}));
  EXPECT_EQ(HandEvaluator::best_with_wilds(pool, {}),
            (std::pair{HandEvaluator::best_score(pool), pool}));
  EXPECT_EQ(HandEvaluator::best_wild_score(pool, std::vector<int>{0, 1, 2}), first_two.first);
}

// Given to the reference search as its scorer, so each substitute is still tried literally and
// only the scoring is fast.
int fast_best_score(const std::vector<int>& pool) { return HandEvaluator::best_score(pool); }

// One batch of random pools: pool size, the number of wild positions given, the pool
// shape, how many pools go through the fully literal search, and how many more through
// the literal search over substitutes scored by best_score (checked above on its own).
struct WildBatch {
  int size;
  int wilds;
  Shape shape;
  int literal_pools;
  int scored_pools;
  // Each batch seeds its own maker, so its pools do not depend on which other batches run.
  std::uint64_t seed;
};

class HandEvaluatorWilds : public ::testing::TestWithParam<WildBatch> {};

// The first literal_pools rounds use the reference for both search and scoring; later rounds keep
// its search but score with fast_best_score. Both kinds draw from one random sequence, so changing
// literal_pools moves the boundary between them without changing the earlier pools.
TEST_P(HandEvaluatorWilds, MatchTheLiteralSearch) {
  const WildBatch batch = GetParam();
  PoolMaker maker(batch.seed);
  for (int i = 0; i < batch.literal_pools + batch.scored_pools; ++i) {
    const auto pool = maker.pool(batch.size, batch.shape);
    const auto wilds = maker.positions(batch.size, batch.wilds);
    const auto expected = i < batch.literal_pools
                              ? ReferenceEvaluator::best_with_wilds(pool, wilds)
                              : ReferenceEvaluator::best_with_wilds(pool, wilds, fast_best_score);
    const auto actual = HandEvaluator::best_with_wilds(pool, wilds);
    ASSERT_EQ(actual.first, expected.first) << describe(pool, wilds);
    // Compared as text so that a failure shows card names instead of ids. The order of the cards
    // still counts, which checks which wild received which substitute.
    ASSERT_EQ(Card::list_to_string(actual.second), Card::list_to_string(expected.second))
        << describe(pool, wilds);
    // best_wild_score returns no cards, so its score is checked separately against the same
    // expected value.
    ASSERT_EQ(HandEvaluator::best_wild_score(pool, wilds), expected.first) << describe(pool, wilds);
  }
}

// GoogleTest needs names that are unique within an instantiation and free of spaces and
// punctuation. A seven-card batch with one wild and FEW_RANKS becomes Pool7Wild1FewRanks. Two
// batches differing only in seed or pool counts would get the same name and clash.
std::string batch_name(const ::testing::TestParamInfo<WildBatch>& info) {
  // Indexed by the integer value of Shape, so the order here must follow that enum, and a new
  // shape needs an entry.
  static const char* const SHAPES[] = {"Any", "FewRanks", "FewSuits", "Narrow"};
  return "Pool" + std::to_string(info.param.size) + "Wild" + std::to_string(info.param.wilds) +
         SHAPES[static_cast<int>(info.param.shape)];
}

INSTANTIATE_TEST_SUITE_P(HandEvaluatorOneWild, HandEvaluatorWilds,
                         ::testing::Values(WildBatch{5, 1, Shape::ANY, 5000, 20000, 1},
                                           WildBatch{6, 1, Shape::ANY, 4000, 40000, 2},
                                           WildBatch{7, 1, Shape::ANY, 2000, 40000, 3},
                                           WildBatch{8, 1, Shape::ANY, 1000, 30000, 4},
                                           WildBatch{7, 1, Shape::FEW_RANKS, 1000, 20000, 5},
                                           WildBatch{7, 1, Shape::FEW_SUITS, 1000, 20000, 6},
                                           WildBatch{8, 1, Shape::FEW_SUITS, 500, 15000, 7},
                                           WildBatch{8, 1, Shape::FEW_RANKS, 500, 15000, 8},
                                           WildBatch{7, 1, Shape::NARROW, 1000, 20000, 9}),
                         batch_name);

// A seven-card pool leaves 45 ids outside it, so a second wild multiplies the literal search by
// roughly that much. This is why few pools per batch can go through the fully literal path.
INSTANTIATE_TEST_SUITE_P(HandEvaluatorTwoWilds, HandEvaluatorWilds,
                         ::testing::Values(WildBatch{5, 2, Shape::ANY, 600, 10000, 11},
                                           WildBatch{6, 2, Shape::ANY, 250, 8000, 12},
                                           WildBatch{7, 2, Shape::ANY, 150, 8000, 13},
                                           WildBatch{8, 2, Shape::ANY, 60, 6000, 15},
                                           WildBatch{6, 2, Shape::FEW_RANKS, 150, 6000, 23},
                                           WildBatch{7, 2, Shape::FEW_RANKS, 80, 6000, 17},
                                           WildBatch{8, 2, Shape::FEW_RANKS, 40, 5000, 18},
                                           WildBatch{6, 2, Shape::FEW_SUITS, 150, 6000, 21},
                                           WildBatch{7, 2, Shape::FEW_SUITS, 80, 6000, 19},
                                           WildBatch{8, 2, Shape::FEW_SUITS, 40, 5000, 20},
                                           WildBatch{7, 2, Shape::NARROW, 80, 6000, 22},
                                           WildBatch{8, 2, Shape::NARROW, 40, 5000, 24}),
                         batch_name);

// Only the first two positions count, so these batches check that both evaluators leave the same
// third card at face value.
INSTANTIATE_TEST_SUITE_P(HandEvaluatorThreeWilds, HandEvaluatorWilds,
                         ::testing::Values(WildBatch{6, 3, Shape::ANY, 150, 4000, 31},
                                           WildBatch{7, 3, Shape::ANY, 80, 4000, 32},
                                           WildBatch{8, 3, Shape::ANY, 40, 3000, 33},
                                           WildBatch{7, 3, Shape::FEW_SUITS, 60, 3000, 34},
                                           WildBatch{7, 3, Shape::FEW_RANKS, 60, 3000, 35}),
                         batch_name);

// A fight's pools reach eleven cards: five dealt, one conjured and the five shared.
INSTANTIATE_TEST_SUITE_P(HandEvaluatorLargePools, HandEvaluatorWilds,
                         ::testing::Values(WildBatch{9, 1, Shape::ANY, 100, 3000, 41},
                                           WildBatch{10, 1, Shape::FEW_SUITS, 60, 2000, 42},
                                           WildBatch{11, 1, Shape::FEW_RANKS, 30, 2000, 43},
                                           WildBatch{9, 2, Shape::ANY, 3, 1500, 44},
                                           WildBatch{10, 2, Shape::FEW_SUITS, 2, 1000, 45},
                                           WildBatch{11, 2, Shape::FEW_RANKS, 2, 1000, 46},
                                           WildBatch{11, 2, Shape::NARROW, 0, 1000, 47},
                                           WildBatch{12, 2, Shape::ANY, 0, 600, 48},
                                           WildBatch{10, 3, Shape::FEW_SUITS, 0, 600, 49},
                                           WildBatch{13, 2, Shape::ANY, 0, 40, 50}),
                         batch_name);

TEST(HandEvaluator, WildsInPoolsWithARepeatedIdFollowTheLiteralSearch) {
  PoolMaker maker(5150);
  for (int i = 0; i < 40; ++i) {
    auto pool = maker.pool(6 + i % 2, i % 2 == 0 ? Shape::FEW_SUITS : Shape::ANY);
    // The twins sit at positions 0 and 1, and the wild positions are drawn afterwards. A wild may
    // therefore replace one twin while the other stays in the pool.
    pool[1] = pool[0];
    // Size, shape and wild count share one counter: six cards of FEW_SUITS get one wild, seven of
    // ANY get two.
    const auto wilds = maker.positions(static_cast<int>(pool.size()), 1 + i % 2);
    const auto expected = ReferenceEvaluator::best_with_wilds(pool, wilds);
    ASSERT_EQ(HandEvaluator::best_with_wilds(pool, wilds), expected) << describe(pool, wilds);
  }
}

// --- Swap advice --------------------------------------------------------------------------

TEST(HandEvaluator, SuggestDiscardsNamesNonPlayingHoleCardsLowestFirst) {
  const auto board = cards({"As", "Ah", "Kd", "Qc", "8s"});
  const auto two_pair_board = cards({"As", "Ah", "Kd", "Kc", "Qs"});
  struct Case {
    const char* name;
    std::vector<int> hole;
    std::vector<int> community;
    // An upper bound, not a quota: fewer positions come back when fewer hole cards are idle, and
    // zero or less gives an empty list.
    int allowed;
    // Indexes into the hole cards, in the order in which they should be given up.
    std::vector<int> expected;
  };
  const std::vector<Case> table{
      {"nothing allowed", cards({"2c", "3d"}), board, 0, {}},
      {"negative allowance", cards({"2c", "3d"}), board, -1, {}},
      {"lowest first", cards({"7d", "2c", "5h"}), board, 2, {1, 2}},
      {"all of them", cards({"7d", "2c", "5h"}), board, 5, {1, 2, 0}},
      {"a kicker plays", cards({"9d", "2c", "5h"}), board, 5, {1, 2}},
      {"every hole card plays", cards({"Ad", "Ac"}), board, 3, {}},
      {"only the non-keeper", cards({"Kh", "3c"}), board, 2, {1}},
      {"equal ranks keep hole order", cards({"4c", "3d", "4h"}), two_pair_board, 3, {1, 0, 2}},
  };
  // For 7d 2c 5h the board A A K Q 8 already plays alone, so the order is 2c, 5h, 7d, or 1, 2, 0,
  // and an allowance of two cuts it to 1, 2. With 9d in the hole the nine replaces the board's 8s
  // as kicker, so position 0 is kept.
  for (const auto& row : table) {
    EXPECT_EQ(HandEvaluator::suggest_discards(row.hole, row.community, row.allowed), row.expected)
        << row.name;
  }
  // Under five cards there are no keepers: every hole position is a candidate.
  EXPECT_EQ(HandEvaluator::suggest_discards(cards({"Kd", "2s"}), cards({"3h"}), 5),
            (std::vector<int>{1, 0}));
}

TEST(HandEvaluator, SuggestDiscardsMatchesTheRulesOnRandomDeals) {
  PoolMaker maker(99);
  for (int i = 0; i < 20000; ++i) {
    const int hole_size = 1 + i % 6;
    // Changes once every six rounds while the hole size changes each round, so the 36 pairings of
    // 1 to 6 hole cards with 0 to 5 shared cards all occur. Totals below five are included, where
    // no hand exists.
    const int community_size = i / 6 % 6;
    const auto deal =
        maker.pool(hole_size + community_size, i % 3 == 0 ? Shape::FEW_RANKS : Shape::ANY);
    const std::vector<int> hole(deal.begin(), deal.begin() + hole_size);
    const std::vector<int> community(deal.begin() + hole_size, deal.end());
    // Reaches from no discards to six, so the limit can lie below, at or above the number of hole
    // cards.
    const int allowed = static_cast<int>(maker.rng().randi_range(0, 6));
    ASSERT_EQ(HandEvaluator::suggest_discards(hole, community, allowed),
              ReferenceEvaluator::suggest_discards(hole, community, allowed))
        << describe(deal) << " hole " << hole_size << " allowed " << allowed;
  }
}

}  // namespace
}  // namespace quillon
