/*
 * Checks the estimated chance of winning a fight, which FightOdds finds by playing sampled fights
 * until it is settled. The main check compares it with brute_force_fight, a separate and much
 * longer count over the same cases. The others fix its repeatability, its work budget, what it may
 * know of the opponent's cards, the ring rule and its answer to questions that are no fight. A
 * FightOdds::Fight refers to its characters by pointer, so the tests keep the fighters alive
 * beside the odds object for as long as it is used.
 */
#include "ai/fight_odds.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ai/computer_fight_chooser.hpp"
#include "core/base/rng.hpp"
#include "core/fight/combat.hpp"
#include "core/fight/combat_rig.hpp"
#include "support/match_setup.hpp"

namespace quillon {
namespace {

using testing::fighter;
using Knowledge = FightOdds::Knowledge;

// One fixed fight: how to make its two fighters afresh, and whose chance it is.
struct Case {
  const char* name;
  // Functions instead of finished characters, because a fight uses up health, shields and cards.
  // Each of the many samples has to start from an unspent pair.
  std::function<Character()> attacker;
  std::function<Character()> defender;
  bool player_attacks = true;
  bool fortress = false;
  Knowledge knowledge = Knowledge::HANDS_SHOWN;
};

// Works on its own copy and returns it, so it can wrap a fighter() call directly. Leaving out the
// deck sets an empty one.
Character with(Character c, int health, int shields, Character::CardList deck = {}) {
  MatchSetup::set_health(c, health);
  MatchSetup::set_shields(c, shields);
  MatchSetup::set_deck(c, std::move(deck));
  return c;
}

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"dead man's hand conjurer against a disarmer on a fortress",
       [] { return with(fighter("Bill", 3, {"wild", "huckleberry", "burn_and_turn"}, 2, 3, "dead_mans_hand", false), 3, 2); },
       [] { return with(fighter("Kael", 4, {"disarm", "second_wind", "counterpunch"}, 3, 2, "disarm"), 2, 1); },
       true, true},
      {"the player defends with one point left against a ring holder",
       [] {
         Character holder = fighter("Holder", 5, {"rooted", "mind_swap"}, 2, 3);
         MatchSetup::set_has_ring(holder, true);
         return holder;
       },
       [] { return with(fighter("Ann", 2, {"pickpocket", "total_recall", "peek"}, 2, 3, "", false), 1, 0); },
       false},
      {"an opponent whose cards the player cannot see",
       [] { return fighter("Ann", 3, {"mad_hatter", "wild"}, 2, 3, "", false); },
       [] {
         // Two cards in hand and four in the deck: with the hand hidden, each sample deals Zed two
         // out of these six.
         return with(fighter("Zed", 4, {"off_with_their_heads", "keep_your_chin_up"}, 1, 3),
                     3, 1, {"burn_and_turn", "wild", "sever", "sever"});
       },
       true, false, Knowledge::HAND_HIDDEN},
  };
  return all;
}

// The fight played out as the odds describe it, written out on its own: fresh fighters,
// the hidden hand drawn from hand and deck, both sides by the computer's rules, the
// player's first, nobody folding.
bool brute_force_fight(const Case& row, Rng& rng) {
  Character attacker = row.attacker();
  Character defender = row.defender();
  // A reference, so the hand set below changes the very fighter that enters the fight and not a
  // copy.
  Character& opponent = row.player_attacks ? defender : attacker;
  if (row.knowledge == Knowledge::HAND_HIDDEN) {
    Character::CardList pool = opponent.hand();
    pool.insert(pool.end(), opponent.powerup_deck().begin(), opponent.powerup_deck().end());
    rng.shuffle(pool);
    // The hand still has its original size here, because set_hand comes after. That size is what
    // the player knows, so the drawn hand must match it.
    pool.resize(opponent.hand().size());
    MatchSetup::set_hand(opponent, pool);
  }
  HexTile fortress;
  fortress.landmark = Landmark::FORTRESS;
  // The last bit is forced on, so the seed can never be zero. The tile is passed by pointer and is
  // therefore declared before the fight, to outlive it.
  Combat fight(attacker, defender, row.fortress ? &fortress : nullptr,
               (static_cast<std::uint64_t>(rng.next_u32()) << 32) | rng.next_u32() | 1);
  ComputerFightChooser computer;
  // Both sides get a chooser, the player's included, so a choice opened by a powerup is answered
  // within the play and no sample stops to wait for input.
  fight.set_chooser(fight.attacker(), &computer);
  fight.set_chooser(fight.defender(), &computer);
  const CombatSide& player = row.player_attacks ? fight.attacker() : fight.defender();
  while (!fight.is_complete()) {
    // Within a phase the player acts before the opponent whichever of them attacks. The order
    // matters because cards drawn or played by the first side change what the second one finds.
    for (const CombatSide* side : {&player, &fight.other_side(player)}) {
      if (fight.is_draw_phase() && side->draws_remaining > 0) {
        const auto positions = computer.discards(fight, *side);
        if (!positions.empty()) fight.submit_discards(*side, positions);
      } else if (fight.phase() == Combat::Phase::POWERUP_WINDOW) {
        for (const std::string& card : computer.powerups(fight, *side)) fight.play_powerup(*side, card);
      }
    }
    fight.advance();
  }
  return fight.winner() == &player;
}

// Stores the bare pointers, null included; the fields not set here keep their defaults, and the
// caller owns the characters.
FightOdds::Fight fight_of(const Character* attacker, const Character* defender,
                          const Character* player) {
  FightOdds::Fight fight;
  fight.attacker = attacker;
  fight.defender = defender;
  fight.player = player;
  return fight;
}

struct Made {
  Character attacker;
  Character defender;
  HexTile fortress;
  FightOdds::Fight fight;
};

// The question for one case, with the fighters it names kept alive beside it.
std::unique_ptr<Made> question(const Case& row) {
  // The pointers are set only after the fighters have reached their final place on the heap. Taken
  // any earlier, they would point into the temporary that is moved from here.
  auto made = std::make_unique<Made>(Made{row.attacker(), row.defender(), HexTile{}, {}});
  made->fortress.landmark = Landmark::FORTRESS;
  made->fight.attacker = &made->attacker;
  made->fight.defender = &made->defender;
  made->fight.defender_tile = row.fortress ? &made->fortress : nullptr;
  made->fight.player = row.player_attacks ? &made->attacker : &made->defender;
  made->fight.knowledge = row.knowledge;
  return made;
}

// Both numbers come from random samples, so they are compared within a tolerance built from their
// standard errors. At a chance of one half, the 20000 plain fights alone have an error of about
// 0.0035, which adds roughly 0.014 to what is allowed. The tiny constant covers the case where
// both errors are zero.
TEST(FightOdds, TheEstimateLiesWithinItsErrorOfAFarLongerPlainCount) {
  constexpr int BRUTE_SAMPLES = 20000;
  for (const Case& row : cases()) {
    const auto made = question(row);
    FightOdds odds(made->fight, 7);
    ASSERT_TRUE(odds.valid()) << row.name;
    while (!odds.settled()) odds.step(250);
    const FightOdds::Estimate& estimate = odds.estimate();
    EXPECT_GE(estimate.samples, FightOdds::SETTLE_MINIMUM) << row.name;

    Rng rng(99);
    int wins = 0;
    for (int i = 0; i < BRUTE_SAMPLES; ++i) wins += brute_force_fight(row, rng) ? 1 : 0;
    const double brute = static_cast<double>(wins) / BRUTE_SAMPLES;
    const double brute_error = std::sqrt(brute * (1 - brute) / BRUTE_SAMPLES);
    // Four standard errors of the difference: a fault in the sampling shows, chance does not.
    const double allowed =
        4 * std::sqrt(estimate.standard_error() * estimate.standard_error() + brute_error * brute_error) +
        1e-9;
    EXPECT_NEAR(estimate.chance(), brute, allowed)
        << row.name << ": " << estimate.wins << "/" << estimate.samples << " against " << wins << "/"
        << BRUTE_SAMPLES;
    // The fighters the question named are untouched by all that play.
    EXPECT_EQ(made->attacker.health(), row.attacker().health()) << row.name;
    // Compared with freshly built fighters, which shows that the samples were played on copies.
    EXPECT_EQ(made->defender.hand(), row.defender().hand()) << row.name;
  }
}

// Sample number n depends only on the question, the seed and n. That is why six steps of 100 must
// win the same fights as one step of 600, and why play_sample can be asked for any n afterwards in
// any order.
TEST(FightOdds, TheSameSeedAndPositionGiveTheSameOddsHoweverTheWorkIsSpread) {
  const auto made = question(cases()[0]);
  FightOdds whole(made->fight, 42);
  FightOdds spread(made->fight, 42);
  FightOdds other(made->fight, 43);
  whole.step(600);
  for (int i = 0; i < 6; ++i) spread.step(100);
  other.step(600);
  EXPECT_EQ(whole.estimate().samples, 600);
  EXPECT_EQ(spread.estimate().wins, whole.estimate().wins);
  EXPECT_EQ(spread.estimate().text(), whole.estimate().text());
  // Another seed plays other fights; a fight of a seed is always the same one.
  int same = 0;
  // Two seeds may well agree on many single results, so the test only demands that they do not
  // agree on all 200.
  for (std::uint64_t n = 0; n < 200; ++n) same += whole.play_sample(n) == other.play_sample(n) ? 1 : 0;
  EXPECT_LT(same, 200);
  for (std::uint64_t n = 0; n < 50; ++n) EXPECT_EQ(whole.play_sample(n), spread.play_sample(n));
}

TEST(FightOdds, AStepNeverPlaysMoreFightsThanItsBudgetAllows) {
  const auto made = question(cases()[0]);
  FightOdds odds(made->fight, 5);
  EXPECT_EQ(odds.estimate().text(), "");
  EXPECT_EQ(odds.step(37).samples, 37);
  EXPECT_EQ(odds.step(0).samples, 37);

  // A clock that moves 10 µs at every reading: 4 ms of budget is 399 fights, one reading
  // going to the start and one to the check that ends the step.
  std::chrono::nanoseconds now{0};
  // Time moves only when it is read, which makes the number of fights exact and independent of the
  // machine. The variable is captured by reference, so time runs on from one step to the next.
  const FightOdds::Clock ticking = [&now] {
    now += std::chrono::microseconds(10);
    return now;
  };
  // The check after n readings sees 10n µs gone. Checks 1 to 399 each let one fight through, and
  // check 400 sees the full 4 ms and stops.
  EXPECT_EQ(odds.step_within(std::chrono::milliseconds(4), ticking).samples, 37 + 399);
  EXPECT_EQ(odds.step_within(std::chrono::nanoseconds(0), ticking).samples, 37 + 399);

  // Settled at the limit: no step plays on.
  while (!odds.settled()) odds.step_within(std::chrono::milliseconds(4), ticking);
  const int settled_at = odds.estimate().samples;
  // The estimate may settle before the limit once it is precise enough, so the limit is only an
  // upper bound here.
  EXPECT_LE(settled_at, FightOdds::SAMPLE_LIMIT);
  EXPECT_EQ(odds.step(100).samples, settled_at);
  EXPECT_EQ(odds.estimate().text(), "Win about " + std::to_string(odds.estimate().percent()) + " %");
}

TEST(FightOdds, WhatThePlayerCannotSeeDoesNotChangeTheOdds) {
  // The same cards between hand and deck, split differently: the player knows only that
  // the opponent holds two of them.
  Character ann = fighter("Ann", 3, {"wild"}, 2, 3, "", false);
  Character zed = with(fighter("Zed", 3, {"sever", "wild"}), 3, 2, {"peek", "counterpunch"});
  // The same four cards as above in exactly the reverse order, so equal wins also require that the
  // order in which the cards are gathered does not affect the draw.
  Character zed_again = with(fighter("Zed", 3, {"counterpunch", "peek"}), 3, 2, {"wild", "sever"});
  FightOdds::Fight fight = fight_of(&ann, &zed, &ann);
  FightOdds::Fight again = fight_of(&ann, &zed_again, &ann);
  FightOdds hidden(fight, 11);
  FightOdds hidden_again(again, 11);
  EXPECT_EQ(hidden.step(400).wins, hidden_again.step(400).wins);
  // Shown, the hand itself counts.
  fight.knowledge = again.knowledge = Knowledge::HANDS_SHOWN;
  FightOdds shown(fight, 11);
  FightOdds shown_again(again, 11);
  // Seed and number of fights are equal, so the different counts can only come from the hands.
  EXPECT_NE(shown.step(400).wins, shown_again.step(400).wins);
}

// Keeping the ring fixes the attacker at two cards and no draws, whatever its usual allowance.
// Handing it over restores allowance_for(5), and the extra cards must be worth more than ten
// percentage points.
TEST(FightOdds, TheRingHolderAttacksWithTwoCardsUnlessItHandsTheRingOver) {
  Character holder = fighter("Holder", 5, {}, 2, 3, "", false);
  MatchSetup::set_has_ring(holder, true);
  Character kael = fighter("Kael", 3, {}, 2, 3);
  FightOdds::Fight keeping = fight_of(&holder, &kael, &holder);
  FightOdds::Fight handing = keeping;
  handing.ring_handed_over = true;
  FightOdds kept(keeping, 3);
  FightOdds handed(handing, 3);
  EXPECT_EQ(kept.allowances().attacker.cards, 2);
  EXPECT_EQ(kept.allowances().attacker.draws, 0);
  EXPECT_EQ(handed.allowances().attacker.cards, GameConfig::allowance_for(5).cards);
  kept.step(500);
  handed.step(500);
  EXPECT_GT(handed.estimate().chance(), kept.estimate().chance() + 0.1);
}

// The three questions are a player who is in neither corner, a missing defender, and one character
// fighting itself. Each counts as settled from the start, so a caller that steps until the odds
// are settled stops at once instead of looping forever.
TEST(FightOdds, AQuestionThatIsNoFightHasNoOdds) {
  Character ann = fighter("Ann");
  Character bob = fighter("Bob");
  Character cid = fighter("Cid");
  for (const FightOdds::Fight& fight :
       {fight_of(&ann, &bob, &cid), fight_of(&ann, nullptr, &ann),
        fight_of(&ann, &ann, &ann)}) {
    FightOdds odds(fight, 1);
    EXPECT_FALSE(odds.valid());
    EXPECT_TRUE(odds.settled());
    EXPECT_EQ(odds.step(10).samples, 0);
    EXPECT_EQ(odds.estimate().text(), "");
  }
}

}  // namespace
}  // namespace quillon
