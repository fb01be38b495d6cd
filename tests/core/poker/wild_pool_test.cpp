#include "core/poker/wild_pool.hpp"

#include <gtest/gtest.h>

#include "core/poker/card.hpp"
#include "core/poker/deck.hpp"
#include "core/poker/hand_evaluator.hpp"
#include "core/poker/sleeve_card.hpp"
#include "core/base/rng.hpp"

namespace quillon {
namespace {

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

}  // namespace
}  // namespace quillon
