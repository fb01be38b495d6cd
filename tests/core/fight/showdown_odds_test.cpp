#include "core/fight/showdown_odds.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/base/rng.hpp"
#include "core/fight/combat.hpp"
#include "core/fight/combat_rig.hpp"
#include "core/poker/card.hpp"
#include "core/poker/hand_evaluator.hpp"

namespace quillon {
namespace {

using testing::cards;
using testing::fighter;
using testing::rig;
using Phase = Combat::Phase;

// Ann attacks Dorothy; both players, so nothing is chosen for them.
struct Duel {
  Character ann = fighter("Ann", 3, {}, 2, 4, "", false);
  Character dor = fighter("Dorothy", 3, {}, 2, 4, "", false);
  Combat fight{ann, dor, nullptr, 21};
  CombatSide& a() { return FightSetup::attacker(fight); }
  CombatSide& d() { return FightSetup::defender(fight); }
};

// The side's win over every deal of the unseen cards, counted plainly: the opponent's
// unseen hole cards and the missing community drawn at random, many times.
double plain_count(const Combat& fight, const CombatSide& side, int deals) {
  const CombatSide& other = fight.other_side(side);
  std::vector<int> showing = side.hole;
  showing.insert(showing.end(), fight.community().begin(), fight.community().end());
  for (int i = 0; i < static_cast<int>(other.hole.size()); ++i) {
    if (side.is_revealed(i)) showing.push_back(other.hole[static_cast<std::size_t>(i)]);
  }
  std::vector<int> unseen;
  for (int id = 0; id < Card::DECK_SIZE; ++id) {
    if (std::find(showing.begin(), showing.end(), id) == showing.end()) unseen.push_back(id);
  }
  Rng rng(1234);
  int wins = 0;
  for (int n = 0; n < deals; ++n) {
    std::vector<int> deck = unseen;
    rng.shuffle(deck);
    std::vector<int> theirs = other.hole;
    for (int i = 0; i < static_cast<int>(theirs.size()); ++i) {
      if (!side.is_revealed(i)) {
        theirs[static_cast<std::size_t>(i)] = deck.back();
        deck.pop_back();
      }
    }
    std::vector<int> board = fight.community();
    while (board.size() < 5) {
      board.push_back(deck.back());
      deck.pop_back();
    }
    std::vector<int> mine = side.hole;
    mine.insert(mine.end(), board.begin(), board.end());
    theirs.insert(theirs.end(), board.begin(), board.end());
    const int own = HandEvaluator::best_with_wilds(mine, side.wilds).first;
    const int other_score = HandEvaluator::best_with_wilds(theirs, other.wilds).first;
    wins += own > other_score || (own == other_score && !side.is_attacker) ? 1 : 0;
  }
  return static_cast<double>(wins) / deals;
}

TEST(ShowdownOdds, WithEverythingShowingTheAnswerIsCertainAndTiesGoToTheDefender) {
  Duel duel;
  rig(duel.fight, cards("Kh As"), cards("Kd Ac"), cards("Ks 9c 4d 7h 2s"), Phase::POWERUP_WINDOW);
  duel.a().revealed = {0, 1};
  duel.d().revealed = {0, 1};
  const auto attacker = ShowdownOdds::of(duel.fight, duel.fight.attacker(), 1);
  EXPECT_TRUE(attacker.exact);
  EXPECT_EQ(attacker.deals, 1);
  EXPECT_EQ(attacker.chance, 0.0) << "equal hands: the defender holds";
  EXPECT_EQ(ShowdownOdds::of(duel.fight, duel.fight.defender(), 1).chance, 1.0);
}

TEST(ShowdownOdds, FewUnseenCardsAreCountedExactly) {
  Duel duel;
  // The river is out and one of Dorothy's two cards is seen: 44 ways for the other.
  rig(duel.fight, cards("Kh Qh"), cards("Jd 4c"), cards("Ks 9c 4d 7h 2s"), Phase::POWERUP_WINDOW);
  duel.a().revealed = {1};
  const auto chance = ShowdownOdds::of(duel.fight, duel.fight.attacker(), 1);
  EXPECT_TRUE(chance.exact);
  EXPECT_EQ(chance.deals, 44);
  EXPECT_EQ(chance.standard_error, 0.0);
  // She beats a pair of kings with queen kicker only by pairing, tripling the four or
  // holding a king with a better kicker: counted by hand below.
  int losses = 0;
  for (int id = 0; id < Card::DECK_SIZE; ++id) {
    const std::vector<int> shown = cards("Kh Qh Ks 9c 4d 7h 2s 4c");
    if (std::find(shown.begin(), shown.end(), id) != shown.end()) continue;
    std::vector<int> mine = cards("Kh Qh Ks 9c 4d 7h 2s");
    std::vector<int> theirs = {id, Card::parse("4c").value()};
    for (const int c : cards("Ks 9c 4d 7h 2s")) theirs.push_back(c);
    losses += HandEvaluator::best_score(mine) > HandEvaluator::best_score(theirs) ? 0 : 1;
  }
  EXPECT_DOUBLE_EQ(chance.chance, 1.0 - losses / 44.0);
}

TEST(ShowdownOdds, ManyUnseenCardsAreSampledWithinTheirErrorAndBySeed) {
  Duel duel;
  // After the flop, with a wild card: two of Dorothy's cards and two community cards unseen.
  rig(duel.fight, cards("8h 3d"), cards("Jd Tc"), cards("8s Qc 5d"), Phase::DRAW_ONE);
  duel.a().wilds = {1};
  const auto chance = ShowdownOdds::of(duel.fight, duel.fight.attacker(), 77);
  EXPECT_FALSE(chance.exact);
  EXPECT_EQ(chance.deals, ShowdownOdds::SAMPLED_DEALS);
  EXPECT_GT(chance.standard_error, 0.0);
  const double plain = plain_count(duel.fight, duel.fight.attacker(), 20000);
  EXPECT_NEAR(chance.chance, plain, 4 * std::hypot(chance.standard_error, std::sqrt(plain * (1 - plain) / 20000)));
  const auto again = ShowdownOdds::of(duel.fight, duel.fight.attacker(), 77);
  EXPECT_EQ(again.chance, chance.chance);
  // The defender's side of the same fight, its own wild card included.
  duel.d().wilds = {0};
  const auto defender = ShowdownOdds::of(duel.fight, duel.fight.defender(), 5);
  EXPECT_NEAR(defender.chance, plain_count(duel.fight, duel.fight.defender(), 20000),
              4 * std::hypot(defender.standard_error, 0.0036));
}

TEST(ShowdownOdds, NoCardsNoChance) {
  Duel duel;
  const auto chance = ShowdownOdds::of(duel.fight, duel.fight.attacker(), 1);
  EXPECT_EQ(chance.deals, 0);
  EXPECT_EQ(chance.chance, 0.0);
}

}  // namespace
}  // namespace quillon
