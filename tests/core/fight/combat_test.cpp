/*
 * Checks single rules of a fight by driving Combat through its calls and comparing phases, scores,
 * character stats and exact log lines. A fight is either played from the deal with a fixed seed,
 * or has its cards and phase set by rig, so that the next advance() meets a known position. The
 * fight works on the Character objects it is given, so shields, health and hands are read back
 * from them afterwards, and a character used in a second fight carries its losses into it. Log
 * texts are compared word for word, so a change of wording in Combat has to be made here as well.
 */
#include "core/fight/combat.hpp"

#include <gtest/gtest.h>

#include "core/rules/hex_tile.hpp"
#include "core/poker/deck.hpp"
#include "core/poker/hand_evaluator.hpp"
#include "core/rules/terrain.hpp"
#include "core/fight/combat_rig.hpp"
#include "support/log_capture.hpp"

namespace quillon {
namespace {

using testing::cards;
using testing::computer_play;
using testing::fighter;
using testing::rig;
using Phase = Combat::Phase;

// A board with no pair, straight or flush in it, so the holes decide.
const char* const DRY_BOARD = "2s 7d 9c Jh 4s";

// Cover is counted when the fight is constructed, so no advance() is needed. With attack 3 a
// fighter has two draws: the fortress brings the defender to 2 + 2 = 4, while three rocky edges
// add one. The attacker's draws stay at 2.
TEST(CombatSetup, CoverGivesTheDefenderBonusDrawsAndSaysSo) {
  Character ann = fighter("Ann");
  Character dan = fighter("Dan");
  HexTile fortress;
  fortress.landmark = Landmark::FORTRESS;
  HexTile rocky;
  for (int edge = 0; edge < 3; ++edge) rocky.set_edge(edge, Terrain::Kind::ROCKS);
  const HexTile plain;

  const Combat in_fortress(ann, dan, &fortress, 11);
  EXPECT_EQ(in_fortress.log_lines(), (std::vector<std::string>{"Dan gains 2 bonus draw(s) from cover"}));
  EXPECT_EQ(in_fortress.defender().draws_remaining, 4);
  EXPECT_EQ(in_fortress.attacker().draws_remaining, 2);

  const Combat in_rocks(ann, dan, &rocky, 11);
  EXPECT_EQ(in_rocks.log_lines(), (std::vector<std::string>{"Dan gains 1 bonus draw(s) from cover"}));

  // The cast gives both entries of the braced list the same pointer type; a bare nullptr would not
  // let the loop deduce one. Plain ground and no tile at all must behave alike.
  for (const HexTile* tile : {&plain, static_cast<const HexTile*>(nullptr)}) {
    const Combat open(ann, dan, tile, 11);
    EXPECT_TRUE(open.log_lines().empty());
    EXPECT_EQ(open.defender().draws_remaining, 2);
    EXPECT_EQ(open.attacker_deal(), 3);
    EXPECT_EQ(open.defender_deal(), 3);
  }
}

// The penalty needs both the defender's signature and the river edge. Ann goes from two draws to
// one; the novice has none, so the count stays at 0 instead of going negative and nothing is
// logged. Without a tile the same signature does nothing.
TEST(CombatSetup, ADugInDefenderCostsTheAttackerADrawOnlyIfItHasOne) {
  HexTile riverbank;
  riverbank.set_edge(2, Terrain::Kind::RIVER);
  Character malone = fighter("Mal", 3, {}, 2, 4, "right_of_refusal");
  Character ann = fighter("Ann", 3);
  Character novice = fighter("Nov", 0);  // two cards, no draws

  const Combat dug_in(ann, malone, &riverbank, 3);
  EXPECT_EQ(dug_in.log_lines(), (std::vector<std::string>{"Mal is dug in — Ann draws 1 fewer"}));
  EXPECT_EQ(dug_in.attacker().draws_remaining, 1);

  const Combat nothing_to_take(novice, malone, &riverbank, 3);
  EXPECT_TRUE(nothing_to_take.log_lines().empty());
  EXPECT_EQ(nothing_to_take.attacker().draws_remaining, 0);

  const Combat in_the_open(ann, malone, nullptr, 3);
  EXPECT_TRUE(in_the_open.log_lines().empty());
}

TEST(CombatRound, DealsTheAttackerFirstAndTurnsTheBoardPhaseByPhase) {
  Character ann = fighter("Ann", 2);  // three cards, one draw
  Character dan = fighter("Dan", 1);  // two cards, one draw
  Combat fight(ann, dan, nullptr, 99);
  fight.set_computer_chooser(computer_play());
  // A second deck with the fight's seed yields the same cards in the same order. Taking 3, 2, 3
  // and then 1 from it proves who is dealt first and that no card is skipped between, so these
  // calls must keep the order of the fight's own deals.
  Deck mirror(99);

  // advance() carries out the phase the fight is in and returns the one that follows, so the cards
  // are already dealt when FLOP comes back.
  EXPECT_EQ(fight.advance(), Phase::FLOP);
  EXPECT_EQ(fight.attacker().hole, mirror.deal(3));
  EXPECT_EQ(fight.defender().hole, mirror.deal(2));
  EXPECT_EQ(fight.log_lines().back(), "Ann deals 3, Dan deals 2");

  EXPECT_EQ(fight.advance(), Phase::DRAW_ONE);
  EXPECT_EQ(fight.community(), mirror.deal(3));
  EXPECT_EQ(fight.log_lines().back(), "Flop: " + Card::list_to_rich(fight.community()));
  EXPECT_TRUE(fight.is_draw_phase());

  // Leaving a draw phase through advance() swaps nothing by itself. A swap would take the mirror's
  // next card before the turn and put a card on the burn pile, which is checked to be empty below.
  EXPECT_EQ(fight.advance(), Phase::TURN);
  EXPECT_EQ(fight.advance(), Phase::DRAW_TWO);
  EXPECT_EQ(fight.community().back(), mirror.draw());
  EXPECT_EQ(fight.log_lines().back(), "Turn: " + Card::to_rich(fight.community().back()));

  EXPECT_EQ(fight.advance(), Phase::RIVER);
  EXPECT_EQ(fight.advance(), Phase::POWERUP_WINDOW);
  EXPECT_EQ(fight.community().size(), 5u);
  EXPECT_EQ(fight.log_lines().back(), "River: " + Card::to_rich(fight.community().back()));
  // No card is burned on the way: the burn pile takes only swapped and destroyed cards.
  EXPECT_TRUE(fight.deck().burn_pile().empty());

  EXPECT_EQ(fight.finish_draw(), Phase::POWERUP_WINDOW);  // not a draw phase: nothing
  EXPECT_EQ(fight.finish_powerups(), Phase::SHOWDOWN);
  EXPECT_EQ(fight.advance(), Phase::COMPLETE);
  ASSERT_NE(fight.winner(), nullptr);
  EXPECT_NE(fight.winner(), fight.loser());
  EXPECT_EQ(fight.log_lines().back(), fight.winner()->character->display_name() + " wins");
  EXPECT_TRUE(ann.fought_last_round());
  EXPECT_TRUE(dan.fought_last_round());

  // A copy of the log, to show that advancing a finished fight adds no line and stays in COMPLETE.
  const auto lines = fight.log_lines();
  EXPECT_EQ(fight.advance(), Phase::COMPLETE);
  EXPECT_EQ(fight.log_lines(), lines);
  EXPECT_TRUE(testing::fight_is_sound(fight));
  EXPECT_EQ(Combat::phase_name(Phase::DRAW_TWO), "Second Draw");
  EXPECT_EQ(Combat::phase_name(Phase::POWERUP_WINDOW), "Powerups");
}

TEST(CombatRound, SwapsSpendOneBudgetAndTakeTheWildnessOfTheirPositions) {
  Character ann = fighter("Ann", 3);  // three cards, two draws
  Character dan = fighter("Dan", 3);
  Combat fight(ann, dan, nullptr, 5);
  fight.set_computer_chooser(computer_play());
  quillon::testing::LogCapture capture;

  fight.advance();
  // The fight stands at the flop here, so the swap is refused with a warning and the budget of two
  // is not touched.
  EXPECT_TRUE(fight.submit_discards(fight.attacker(), {0}).empty());
  EXPECT_TRUE(capture.contains("[WARN ] submit_discards called outside a draw phase"));
  EXPECT_EQ(fight.attacker().draws_remaining, 2);

  fight.advance();
  // Marks are positions in the hole, not card ids. Position 2 is swapped below and loses its mark,
  // while position 1 stays and keeps it, which leaves {1}.
  FightSetup::attacker(fight).wilds = {1, 2};
  const std::vector<int> before = fight.attacker().hole;
  // Only the first two positions fit the budget; the third is ignored.
  const std::vector<int> replacements = fight.submit_discards(fight.attacker(), {2, 0, 1});
  ASSERT_EQ(replacements.size(), 2u);
  // Replacements come back in the order the positions were asked for: the first goes to position
  // 2, the second to position 0. The burn pile and last_draw keep that same order.
  EXPECT_EQ(fight.attacker().hole, (std::vector<int>{replacements[1], before[1], replacements[0]}));
  EXPECT_EQ(fight.attacker().wilds, (std::vector<int>{1}));
  EXPECT_EQ(fight.attacker().last_draw.indices, (std::vector<int>{2, 0}));
  EXPECT_EQ(fight.attacker().last_draw.discarded, (std::vector<int>{before[2], before[0]}));
  EXPECT_EQ(fight.attacker().last_draw.replacements, replacements);
  EXPECT_EQ(fight.deck().burn_pile(), (std::vector<int>{before[2], before[0]}));
  EXPECT_EQ(fight.attacker().draws_remaining, 0);
  EXPECT_EQ(fight.log_lines().back(), "Ann draws 2");

  // Bad lists change nothing.
  capture.clear();
  // A repeated position, and position 3 in a hole whose last is 2, are each refused whole with one
  // warning. The empty list that follows is a legal way to keep all cards, and it spends no draw.
  EXPECT_TRUE(fight.submit_discards(fight.defender(), {1, 1}).empty());
  EXPECT_TRUE(fight.submit_discards(fight.defender(), {3}).empty());
  EXPECT_EQ(capture.lines().size(), 2u);
  EXPECT_TRUE(fight.submit_discards(fight.defender(), {}).empty());
  EXPECT_EQ(fight.defender().draws_remaining, 2);
  EXPECT_TRUE(fight.defender().last_draw.empty());

  fight.advance();
  fight.advance();
  ASSERT_EQ(fight.phase(), Phase::DRAW_TWO);
  // The budget covers both draw phases together. Ann spent her two draws in the first, so nothing
  // is swapped in the second.
  EXPECT_TRUE(fight.submit_discards(fight.attacker(), {1}).empty());
  EXPECT_EQ(fight.finish_draw(), Phase::RIVER);
  EXPECT_TRUE(testing::fight_is_sound(fight));
}

TEST(CombatResolution, EqualHandsGoToTheDefender) {
  Character ann = fighter("Ann");
  Character dan = fighter("Dan");
  Combat fight(ann, dan, nullptr, 8);
  fight.set_computer_chooser(computer_play());
  // The board is itself the best possible hand, so neither hole plays and the scores are equal.
  // Starting at SHOWDOWN lets a single advance() settle the fight, and the log holds only the
  // lines of the resolution.
  rig(fight, cards("2c 3d"), cards("2d 3c"), cards("Ah Kh Qh Jh Th"), Phase::SHOWDOWN);
  fight.advance();
  const std::string royal = Card::list_to_rich(cards("Ah Kh Qh Jh Th"));
  EXPECT_EQ(fight.log_lines(), (std::vector<std::string>{"Ann: " + royal + " (Straight Flush)",
                                                       "Dan: " + royal + " (Straight Flush)",
                                                       "Tie — defense holds", "Dan wins"}));
  EXPECT_EQ(fight.winner(), &fight.defender());
  EXPECT_EQ(ann.shields(), 1);
  EXPECT_EQ(dan.shields(), 2);
  EXPECT_FALSE(fight.was_fatal());
  EXPECT_EQ(fight.attacker().resolved_hole, cards("2c 3d"));
}

// Ann always holds a pair of threes and loses; only the distance between the two hand categories
// changes. At a gap of 0 or 1 she keeps both shields, at 2 the blow lands and she drops to one.
TEST(CombatResolution, CounterpunchAbsorbsALossByAtMostOneCategory) {
  struct Case {
    const char* winner_hole;
    bool hit;
  };
  const Case table[] = {
      {"Jd 9d", false},  // two pair over a pair: gap 1
      {"Ac Ad", false},  // pair over pair: gap 0
      {"Jd Jc", true},   // three of a kind over a pair: gap 2
  };
  for (const Case& row : table) {
    // New characters for each row, because a hit costs a shield and playing the card may change
    // the hand.
    Character ann = fighter("Ann", 3, {"counterpunch"});
    Character dan = fighter("Dan");
    Combat fight(ann, dan, nullptr, 8);
    fight.set_computer_chooser(computer_play());
    rig(fight, cards("3c 3d"), cards(row.winner_hole), cards(DRY_BOARD), Phase::POWERUP_WINDOW);
    EXPECT_EQ(fight.play_powerup(fight.attacker(), "counterpunch"), "Ann readies Counterpunch");
    // Two steps are needed: the first closes the powerup window, the second plays the showdown.
    fight.advance();
    fight.advance();
    ASSERT_EQ(fight.loser(), &fight.attacker()) << row.winner_hole;
    EXPECT_EQ(ann.shields(), row.hit ? 1 : 2) << row.winner_hole;
    EXPECT_EQ(fight.damage_prevented(), !row.hit) << row.winner_hole;
    EXPECT_EQ(testing::log_has(fight, "Counterpunch — Ann absorbs the blow"), !row.hit);
  }
}

// Ann has no shield and one point of health, so a single loss eliminates her. The order of the
// last two lines matters: the winner's line must still close the log.
TEST(CombatResolution, AFatalHitIsLoggedBeforeTheWinner) {
  Character ann = fighter("Ann", 3, {}, 0, 1);
  Character dan = fighter("Dan");
  Combat fight(ann, dan, nullptr, 8);
  fight.set_computer_chooser(computer_play());
  rig(fight, cards("3c 5d"), cards("Ac Ad"), cards(DRY_BOARD), Phase::SHOWDOWN);
  fight.advance();
  EXPECT_TRUE(fight.was_fatal());
  EXPECT_TRUE(ann.eliminated());
  const auto& lines = fight.log_lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "Ann is eliminated");
  EXPECT_EQ(lines.back(), "Dan wins");
  EXPECT_EQ(fight.hit(), Combat::Hit::FATAL);
}

// A shield goes first, then health, then the last of it; a blow absorbed is no hit.
TEST(CombatResolution, TheHitSaysWhatTheLoserLost) {
  // Ann is built outside the loop on purpose, since each fight starts from what the last one left
  // her: 1 shield and 2 health, then 0 and 2, then 0 and 1. That gives SHIELD, HEALTH and FATAL in
  // turn.
  Character ann = fighter("Ann", 3, {}, 1, 2);
  Character dan = fighter("Dan");
  for (const Combat::Hit expected : {Combat::Hit::SHIELD, Combat::Hit::HEALTH, Combat::Hit::FATAL}) {
    Combat fight(ann, dan, nullptr, 8);
    fight.set_computer_chooser(computer_play());
    EXPECT_EQ(fight.hit(), Combat::Hit::NONE) << "nothing before the showdown";
    rig(fight, cards("3c 5d"), cards("Ac Ad"), cards(DRY_BOARD), Phase::SHOWDOWN);
    fight.advance();
    EXPECT_EQ(fight.hit(), expected) << ann.shields() << " shields, " << ann.health() << " health";
  }
  Character bea = fighter("Bea", 3, {"counterpunch"});
  Combat saved(bea, dan, nullptr, 8);
  saved.set_computer_chooser(computer_play());
  // Two pair beats the pair of threes by one category, which Counterpunch absorbs, so the loser is
  // named but hit() stays NONE.
  rig(saved, cards("3c 3d"), cards("Jd 9d"), cards(DRY_BOARD), Phase::POWERUP_WINDOW);
  saved.play_powerup(saved.attacker(), "counterpunch");
  saved.advance();
  saved.advance();
  ASSERT_TRUE(saved.damage_prevented());
  EXPECT_EQ(saved.hit(), Combat::Hit::NONE);
}

TEST(CombatFold, FoldingCompletesTheBoardScoresBothAndPaysWithTheFirstCard) {
  Character ann = fighter("Ann", 3, {"peek", "wild"});
  Character dan = fighter("Dan");
  Combat fight(ann, dan, nullptr, 21);
  fight.set_computer_chooser(computer_play());
  // Two steps bring the fight to the first draw with only three cards on the board, so the fold
  // itself has to turn the last two before it can score.
  fight.advance();
  fight.advance();
  ASSERT_EQ(fight.phase(), Phase::DRAW_ONE);
  ASSERT_TRUE(fight.can_fold(fight.attacker()));

  const std::string line = fight.fold(fight.attacker());
  EXPECT_EQ(line, "Ann folds, discarding peek to walk away clean");
  EXPECT_EQ(fight.log_lines().back(), line);
  EXPECT_EQ(fight.phase(), Phase::COMPLETE);
  EXPECT_EQ(fight.community().size(), 5u);
  for (const CombatSide* side : {&fight.attacker(), &fight.defender()}) {
    EXPECT_GE(side->final_score, 0);
    EXPECT_EQ(side->final_hand.size(), 5u);
  }
  // The first card in the hand, peek, is the price and the second stays. Paying with a card is not
  // playing it, so played remains empty.
  EXPECT_EQ(ann.hand(), (Character::CardList{"wild"}));
  EXPECT_TRUE(fight.attacker().played.empty());
  EXPECT_EQ(ann.shields(), 2);
  EXPECT_TRUE(fight.fold_was_bought());
  EXPECT_TRUE(fight.damage_prevented());
  EXPECT_EQ(fight.folded_by(), &fight.attacker());
  EXPECT_EQ(fight.loser(), &fight.attacker());
  EXPECT_EQ(fight.winner(), &fight.defender());
  EXPECT_TRUE(ann.fought_last_round() && dan.fought_last_round());
  // A fold ends the log with its own line and no winner line follows, unlike at a showdown.
  for (const auto& logged : fight.log_lines()) EXPECT_EQ(logged.find(" wins"), std::string::npos);

  // Once the fight is complete neither side can fold, and fold() answers with an empty string
  // instead of changing the result.
  EXPECT_FALSE(fight.can_fold(fight.attacker()));
  EXPECT_FALSE(fight.can_fold(fight.defender()));
  EXPECT_EQ(fight.fold(fight.defender()), "");
  EXPECT_TRUE(testing::fight_is_sound(fight));
}

// Without a card to pay, folding costs the same as a loss: Dan's only shield goes, and Leg's last
// point of health. The latter adds the elimination to the fold's own line.
TEST(CombatFold, AFolderWithNothingToPayTakesTheHit) {
  Character ann = fighter("Ann");
  Character dan = fighter("Dan", 3, {}, 1, 4);
  Character last_legs = fighter("Leg", 3, {}, 0, 1);
  {
    Combat fight(ann, dan, nullptr, 4);
    fight.set_computer_chooser(computer_play());
    fight.advance();
    EXPECT_EQ(fight.fold(fight.defender()), "Dan folds with nothing to pay, and takes the hit");
    EXPECT_EQ(dan.shields(), 0);
    EXPECT_FALSE(fight.damage_prevented());
    EXPECT_FALSE(fight.was_fatal());
  }
  {
    Combat fight(ann, last_legs, nullptr, 4);
    fight.set_computer_chooser(computer_play());
    // No card has been dealt yet; a fold is already allowed in the DEAL phase.
    EXPECT_EQ(fight.fold(fight.defender()),
              "Leg folds with nothing to pay, and takes the hit — Leg is eliminated");
    EXPECT_TRUE(fight.was_fatal());
  }
  {
    Combat fight(ann, dan, nullptr, 4);
    fight.set_computer_chooser(computer_play());
    // At the showdown it is too late: the refused fold must leave the phase as it was.
    rig(fight, cards("3c 3d"), cards("Ac Ad"), cards(DRY_BOARD), Phase::SHOWDOWN);
    EXPECT_FALSE(fight.can_fold(fight.attacker()));
    EXPECT_EQ(fight.fold(fight.attacker()), "");
    EXPECT_EQ(fight.phase(), Phase::SHOWDOWN);
  }
}

// Asks the computer's judgement alone, without folding. It needs zero shields and a card to pay
// with; then a high card folds even with 2 health, a pair only at 1 health, and two pair stays in.
TEST(CombatFold, TheComputerFoldsOnlyWithoutShieldsAndWithACardToPay) {
  struct Case {
    int shields, health;
    std::vector<std::string> hand;
    const char* hole;
    bool folds;
  };
  const Case table[] = {
      {0, 2, {"peek"}, "3c 3d", false},  // a pair with health to spare
      {0, 2, {"peek"}, "Kd 5c", true},   // high card
      {0, 1, {"peek"}, "3c 3d", true},   // a pair at the last point of health
      {0, 1, {"peek"}, "Jd 9d", false},  // two pair never folds
      {1, 1, {"peek"}, "Kd 5c", false},  // a shield left
      {0, 1, {}, "Kd 5c", false},        // nothing to pay with
  };
  for (const Case& row : table) {
    Character ann = fighter("Ann", 3, row.hand, row.shields, row.health);
    Character dan = fighter("Dan");
    Combat fight(ann, dan, nullptr, 6);
    fight.set_computer_chooser(computer_play());
    rig(fight, cards(row.hole), cards("Ac Ad"), cards(DRY_BOARD), Phase::POWERUP_WINDOW);
    EXPECT_EQ(computer_play().folds(fight, fight.attacker()), row.folds) << row.hole << " " << row.health;
  }
}

TEST(CombatAuto, AComputerWithHighCardFoldsInThePowerupWindowAndPaysNoHit) {
  Character ann = fighter("Ann", 3, {"peek"}, 0, 2);
  Character dan = fighter("Dan");
  Combat fight(ann, dan, nullptr, 6);
  fight.set_computer_chooser(computer_play());
  rig(fight, cards("Kd 5c"), cards("Ac Ad"), cards(DRY_BOARD), Phase::POWERUP_WINDOW);
  // auto_resolve returns the winning side. Dan wins through the fold, and Ann's health is still 2
  // because peek paid for it.
  EXPECT_EQ(fight.auto_resolve(computer_play()), &fight.defender());
  EXPECT_EQ(fight.folded_by(), &fight.attacker());
  EXPECT_TRUE(ann.hand().empty());
  EXPECT_EQ(ann.health(), 2);
  EXPECT_EQ(fight.log_lines().back(), "Ann folds, discarding peek to walk away clean");
}

TEST(CombatAuto, WhenBothWouldFoldOnlyTheAttackerDoes) {
  Character ann = fighter("Ann", 3, {"peek"}, 0, 1);
  Character dan = fighter("Dan", 3, {"wild"}, 0, 1);
  Combat fight(ann, dan, nullptr, 6);
  fight.set_computer_chooser(computer_play());
  rig(fight, cards("Kd 5c"), cards("Qd 6c"), cards(DRY_BOARD), Phase::POWERUP_WINDOW);
  // Shows that Dan would fold as well, so his unspent card below proves that the attacker's fold
  // ended the fight before his turn came.
  ASSERT_TRUE(computer_play().folds(fight, fight.defender()));
  EXPECT_EQ(fight.auto_resolve(computer_play()), &fight.defender());
  EXPECT_EQ(fight.folded_by(), &fight.attacker());
  EXPECT_EQ(dan.hand(), (Character::CardList{"wild"}));
}

TEST(CombatAuto, TheSameSeedPlaysTheSameFightCardForCard) {
  // Builds its characters and tile anew on each call, since a fight changes its fighters and
  // leftovers would make the second run differ. The record joins the log with both resolved holes,
  // so a difference in either shows up.
  auto play = [](std::uint64_t seed) {
    Character ann = fighter("Ann", 4, {"huckleberry", "wild", "rooted"}, 2, 4, "dead_mans_hand");
    Character dan = fighter("Dan", 3, {"disarm", "pickpocket", "burn_and_turn"});
    HexTile fortress;
    fortress.landmark = Landmark::FORTRESS;
    Combat fight(ann, dan, &fortress, seed);
    fight.set_computer_chooser(computer_play());
    fight.auto_resolve(computer_play());
    EXPECT_TRUE(testing::fight_is_sound(fight));
    EXPECT_EQ(fight.phase(), Phase::COMPLETE);
    std::vector<std::string> record = fight.log_lines();
    record.push_back(Card::list_to_string(fight.attacker().resolved_hole));
    record.push_back(Card::list_to_string(fight.defender().resolved_hole));
    return record;
  };
  EXPECT_EQ(play(1234), play(1234));
  EXPECT_NE(play(1234), play(4321));

  // A fight with seed 0 reports the seed it drew, and that seed replays it.
  Character ann = fighter("Ann");
  Character dan = fighter("Dan");
  Combat fresh(ann, dan, nullptr, 0);
  fresh.set_computer_chooser(computer_play());
  EXPECT_NE(fresh.seed(), 0u);
  fresh.advance();
  // Both fights stop after the deal, so comparing Ann's hole is enough to show that the reported
  // seed gives the same deck.
  Combat replay(ann, dan, nullptr, fresh.seed());
  replay.set_computer_chooser(computer_play());
  replay.advance();
  EXPECT_EQ(fresh.attacker().hole, replay.attacker().hole);
}

TEST(CombatPreview, ShowsTheBestFiveWithWildsStandingIn) {
  Character ann = fighter("Ann");
  Character dan = fighter("Dan");
  Combat fight(ann, dan, nullptr, 2);
  fight.set_computer_chooser(computer_play());
  // Two hole cards and two on the board make four, too few for a hand of five, so the preview is a
  // score of -1 with no cards.
  rig(fight, cards("7s 7h"), cards("2d 3c"), cards("As Ah"), Phase::DRAW_ONE);
  EXPECT_EQ(fight.preview_best(fight.attacker()), (Combat::Preview{-1, {}}));

  // Written straight to the board without touching the deck, which is enough here because nothing
  // is dealt afterwards. Three aces and the pair of sevens make the full house.
  FightSetup::community(fight) = cards("As Ah Ad 2c 3c");
  const auto face = fight.preview_best(fight.attacker());
  EXPECT_EQ(HandEvaluator::category_of(face.first), HandEvaluator::Category::FULL_HOUSE);

  // With both sevens wild, one stands in as the fourth ace and the other as the king beside it.
  // The cards they stand for come first in the list, in hole order, before the three aces of the
  // board.
  FightSetup::attacker(fight).wilds = {0, 1};
  EXPECT_EQ(fight.preview_best(fight.attacker()), (Combat::Preview{6074998, cards("Ks Ac As Ah Ad")}));
}

// An empty reason means the call is allowed, and each reason is paired with the call itself so
// that the two cannot drift apart.
TEST(Combat, SwapsAndFoldsSayWhyTheyAreRefusedAndTheOperationsAgree) {
  Character ann = fighter("Ann");
  Character dan = fighter("Dan");
  Combat fight(ann, dan, nullptr, 4);
  EXPECT_EQ(fight.why_not_swap(fight.attacker()), "Cards are swapped in the draws only");
  EXPECT_TRUE(fight.submit_discards(fight.attacker(), {0}).empty());
  EXPECT_EQ(fight.why_not_fold(fight.attacker()), "");
  rig(fight, cards("2c 7d 9h"), cards("Ah Ad"), cards("As 9c 4h"), Phase::DRAW_ONE);
  // One draw left: the first swap spends it, and the next is refused for the budget and no longer
  // for the phase.
  FightSetup::attacker(fight).draws_remaining = 1;
  EXPECT_EQ(fight.why_not_swap(fight.attacker()), "");
  EXPECT_EQ(fight.submit_discards(fight.attacker(), {0}).size(), 1u);
  EXPECT_EQ(fight.why_not_swap(fight.attacker()), "No swaps left this fight");
  EXPECT_TRUE(fight.submit_discards(fight.attacker(), {1}).empty());
  // The defender's fold completes the fight, which is what makes it too late for the attacker.
  ASSERT_FALSE(fight.fold(fight.defender()).empty());
  EXPECT_EQ(fight.why_not_fold(fight.attacker()), "Too late to fold");
  EXPECT_FALSE(fight.can_fold(fight.attacker()));
}

}  // namespace
}  // namespace quillon
