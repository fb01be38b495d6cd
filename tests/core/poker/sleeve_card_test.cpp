#include "core/poker/sleeve_card.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/poker/card.hpp"
#include "core/poker/hand_evaluator.hpp"
#include "core/poker/pool_maker.hpp"
#include "core/poker/reference_evaluator.hpp"

namespace quillon {
namespace {

using testing::PoolMaker;
using testing::ReferenceEvaluator;

std::vector<int> cards(std::initializer_list<const char*> texts) {
  std::vector<int> ids;
  for (const char* text : texts) ids.push_back(Card::from_string(text));
  return ids;
}

int fast_best_score(const std::vector<int>& pool) { return HandEvaluator::best_score(pool); }

TEST(SleeveCard, ConjuresTheCardThatHelpsMostFirstByIdOnTies) {
  // Four hearts to a royal on the board: the ten of hearts makes it.
  EXPECT_EQ(SleeveCard::best(cards({"2c"}), cards({"Ah", "Kh", "Qh", "Jh"}), {}, {}),
            Card::from_string("Th"));
  // Under five cards the rank decides, the lowest id of the best rank first.
  EXPECT_EQ(SleeveCard::best(cards({"2c"}), cards({"3d"}), {}, {}), Card::from_string("As"));
  EXPECT_EQ(SleeveCard::best(cards({"2c"}), cards({"As", "3d"}), {}, {}), Card::from_string("Ah"));
  // The opponent's hole is excluded as well.
  EXPECT_EQ(SleeveCard::best(cards({"2c"}), cards({"Ah", "Kh", "Qh", "Jh"}), cards({"Th"}), {}),
            Card::from_string("9h"));
}

TEST(SleeveCard, NoCandidateLeftGivesMinusOne) {
  std::vector<int> community;
  for (int id = 1; id < Card::DECK_SIZE; ++id) community.push_back(id);
  EXPECT_EQ(SleeveCard::best({}, community, {}, {}), 0);
  EXPECT_EQ(SleeveCard::best({0}, community, {}, {}), Card::NONE);
}

// Deals of hole, community and opponent hole, checked against the literal rule with the
// given wild positions.
// community_size -1 cycles through 0..5 cards.
void expect_matches(std::uint64_t seed, int deals, const std::vector<int>& wilds, int hole_size,
                    bool literal, int fixed_community = -1) {
  PoolMaker maker(seed);
  for (int i = 0; i < deals; ++i) {
    const int community_size = fixed_community >= 0 ? fixed_community : i % 6;
    const auto deal = maker.pool(hole_size + community_size + 2,
                                 i % 3 == 0 ? PoolMaker::Shape::FEW_SUITS : PoolMaker::Shape::ANY);
    const std::vector<int> hole(deal.begin(), deal.begin() + hole_size);
    const std::vector<int> community(deal.begin() + hole_size, deal.end() - 2);
    const std::vector<int> opponent(deal.end() - 2, deal.end());
    const int expected = literal ? ReferenceEvaluator::sleeve_card(hole, community, opponent, wilds)
                                 : ReferenceEvaluator::sleeve_card(hole, community, opponent, wilds,
                                                                   fast_best_score);
    ASSERT_EQ(SleeveCard::best(hole, community, opponent, wilds), expected)
        << Card::list_to_string(deal) << " hole " << hole_size;
  }
}

TEST(SleeveCard, MatchesTheRuleWithoutWilds) { expect_matches(1, 600, {}, 2, true); }

TEST(SleeveCard, MatchesTheRuleWithOneWild) {
  expect_matches(2, 60, {0}, 2, true);
  expect_matches(3, 600, {1}, 3, false);
}

TEST(SleeveCard, MatchesTheRuleWithTwoWilds) {
  expect_matches(4, 6, {0, 1}, 2, true);
  expect_matches(7, 2, {0, 1}, 2, true, 5);
  expect_matches(5, 150, {1, 0}, 2, false);
  expect_matches(6, 60, {0, 2}, 3, false);
}

}  // namespace
}  // namespace quillon
