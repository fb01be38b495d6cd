// Conjuring a card takes it out of the deck; the cards still to come must not change.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/fight/combat.hpp"
#include "core/fight/combat_rig.hpp"
#include "core/poker/deck.hpp"

namespace quillon {
namespace {

TEST(DeckWithdraw, TakesOneCardAndKeepsTheOrderOfTheRest) {
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    Deck deck(seed);
    const std::vector<int> before = deck.draw_pile();
    // Index 17 of 52 lies inside the pile, so removing it by swapping in the last card would break
    // the expected order.
    const int card = before[before.size() / 3];
    ASSERT_TRUE(deck.withdraw(card));
    std::vector<int> expected = before;
    std::erase(expected, card);
    EXPECT_EQ(deck.draw_pile(), expected);
    // The card is now in neither pile, so a second withdrawal reports false.
    EXPECT_FALSE(deck.withdraw(card));
  }
}

TEST(DeckWithdraw, ABurnedCardLeavesTheBurnPileAndTheDrawPileIsUntouched) {
  Deck deck(7);
  const std::vector<int> burned = deck.deal(3);
  deck.burn(burned);
  const std::vector<int> before = deck.draw_pile();
  ASSERT_TRUE(deck.withdraw(burned[1]));
  EXPECT_EQ(deck.draw_pile(), before);
  // The middle burned card goes and its neighbours keep their order.
  EXPECT_EQ(deck.burn_pile(), (std::vector<int>{burned[0], burned[2]}));
}

TEST(DeckWithdraw, ACardConjuredBeforeTheRiverLeavesTheTurnAndRiverAsTheyWere) {
  Character ann = testing::fighter("Ann", 3, {}, 2, 4, "", false);
  Character dor = testing::fighter("Dorothy", 3, {}, 2, 4, "", false);
  Combat fight(ann, dor, nullptr, 17);
  testing::rig(fight, testing::cards("9d 2c"), testing::cards("4s Kd"),
               testing::cards("9h 9s Kc"), Combat::Phase::POWERUP_WINDOW);
  // Copied just before the powerup is received and played, so a difference in the pile comes from
  // those two calls.
  const std::vector<int> before = fight.deck().draw_pile();
  ann.receive_card("huckleberry");
  ASSERT_NE(fight.play_powerup(fight.attacker(), "huckleberry"), "");
  // Relies on the new card being appended at the end of the hole cards.
  const int conjured = fight.attacker().hole.back();
  std::vector<int> expected = before;
  // Removes nothing if the conjured card was not in the draw pile, in which case the pile must be
  // unchanged.
  std::erase(expected, conjured);
  EXPECT_EQ(fight.deck().draw_pile(), expected);
}

}  // namespace
}  // namespace quillon
