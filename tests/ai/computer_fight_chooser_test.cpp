/*
 * Pins down the decisions a Combat takes for a side that has a chooser: which hole cards it swaps,
 * which powerups it plays, and how it answers the choice that some of those cards open. Each test
 * builds two fighters and a Combat, and rig() lays out fixed holes, community cards and a phase so
 * that the right decision can be worked out by hand. The tests then either ask the fight for its
 * advice, or play the card and look at the side, the log and the burn pile. A chooser is attached
 * before any play, because its answer is asked for inside play_powerup. Cards are spent from the
 * Character handed to the Combat, so the fighter's own hand shows afterwards what was used.
 */
#include "core/fight/combat.hpp"

#include <gtest/gtest.h>

#include "core/poker/hand_evaluator.hpp"
#include "core/poker/sleeve_card.hpp"
#include "core/base/rng.hpp"
#include "core/fight/combat_rig.hpp"

namespace quillon {
namespace {

using testing::card;
using testing::cards;
using testing::computer_play;
using testing::fighter;
using testing::rig;
using Phase = Combat::Phase;

// Answers as a screen would: the burn it is told, the pickpocket later.
class ScriptedChooser : public ComputerFightChooser {
 public:
  // Position 0 is a real answer, so the burn is settled within the play, while NONE below means no
  // answer yet and leaves the pickpocket open.
  int burn_choice(const Combat&, const CombatSide&) override { return 0; }
  int pickpocket_choice(const Combat&, const CombatSide&) override { return CombatSide::NONE; }
};

// The last argument of fighter() is false for Ann, so set_computer_chooser gives a chooser to
// Dorothy's side alone. Ann's side stays at nullptr until set_chooser names one for it, which
// shows that the two sides are looked up separately.
TEST(CombatChooser, ASideAsksItsOwnChooserAndAChoiceLeftOpenWaitsForAnAnswer) {
  Character ann = fighter("Ann", 3, {"burn_and_turn", "pickpocket"}, 2, 4, "", false);
  Character dor = fighter("Dorothy");
  Combat fight(ann, dor, nullptr, 9);
  ScriptedChooser scripted;
  fight.set_computer_chooser(computer_play());
  EXPECT_EQ(fight.chooser(fight.attacker()), nullptr);  // the player's side answers itself
  EXPECT_EQ(fight.chooser(fight.defender()), &computer_play());
  fight.set_chooser(fight.attacker(), &scripted);
  rig(fight, cards("2c 7d"), cards("Ah Ad"), cards("As 9c 4h Jd 3s"), Phase::POWERUP_WINDOW);
  ASSERT_FALSE(fight.play_powerup(fight.attacker(), "burn_and_turn").empty());
  // The chooser answered during play_powerup, so nothing is pending once it returns. The
  // pickpocket further down stays pending after its play and is cleared only by choose_pickpocket.
  EXPECT_FALSE(fight.attacker().burn_pending);
  EXPECT_NE(fight.community().front(), card("As"));  // the first card went, as answered
  ASSERT_FALSE(fight.play_powerup(fight.attacker(), "pickpocket").empty());
  EXPECT_TRUE(fight.attacker().pickpocket_pending);
  EXPECT_TRUE(fight.choose_pickpocket(fight.attacker(), 1));
  EXPECT_FALSE(fight.attacker().pickpocket_pending);
}

// The aces pair with the board, so the ace in the hole is kept and the other four cards are
// candidates. With two draws to spend, the two at index 2 and the three at index 4 go, while the
// four and the six stay although they do not help either. The indices are recorded from the lowest
// card up.
TEST(CombatComputer, SwapsTheLowestNonKeepersAtTheFirstDrawAsFarAsItsBudgetGoes) {
  Character ann = fighter("Ann", 6);
  Character dor = fighter("Dorothy");
  Combat fight(ann, dor, nullptr, 9);
  fight.set_computer_chooser(computer_play());
  rig(fight, cards("Ah 4s 2c 6h 3d"), cards("9s 9d"), cards("Ad Kc Qh"), Phase::DRAW_ONE);
  FightSetup::attacker(fight).draws_remaining = 2;
  const auto replacements = computer_play().swap(fight, fight.attacker());
  ASSERT_EQ(replacements.size(), 2u);
  EXPECT_EQ(fight.attacker().last_draw.indices, (std::vector<int>{2, 4}));  // the two, then the three
  EXPECT_EQ(fight.attacker().last_draw.discarded, cards("2c 3d"));
  EXPECT_EQ(fight.attacker().draws_remaining, 0);
  fight.advance();
  fight.advance();
  // Two phases further on, with both draws already spent, the chooser finds nothing more to swap.
  EXPECT_TRUE(computer_play().swap(fight, fight.attacker()).empty());

  // A hole whose cards all play swaps nothing.
  Combat made(ann, dor, nullptr, 9);
  made.set_computer_chooser(computer_play());
  // Ace and king of spades complete a royal flush with this flop, so neither card can be given up.
  // An empty last_draw shows that no swap was recorded, not merely that no cards came back.
  rig(made, cards("As Ks"), cards("9s 9d"), cards("Qs Js Ts"), Phase::DRAW_ONE);
  EXPECT_TRUE(computer_play().swap(made, made.attacker()).empty());
  EXPECT_TRUE(made.attacker().last_draw.empty());
}

// Dorothy's aces make three of a kind with the board against Ann's ace high, so Ann takes the
// offered swap. The sixth argument of fighter() names mad_hatter as her signature card, which is
// why play_powerups returns that card alone although peek was played too.
TEST(CombatComputer, PlaysPeekThenHatterAndStillDecidesTheHandSwap) {
  Character ann = fighter("Ann", 3, {"peek", "mad_hatter"}, 2, 4, "mad_hatter");
  Character dor = fighter("Dorothy");
  Combat fight(ann, dor, nullptr, 9);
  fight.set_computer_chooser(computer_play());
  rig(fight, cards("2c 7d"), cards("Ah Ad"), cards("As 9c 4h Jd 3s"), Phase::POWERUP_WINDOW);
  EXPECT_EQ(computer_play().play_powerups(fight, fight.attacker()), (std::vector<std::string>{"mad_hatter"}));
  EXPECT_TRUE(ann.hand().empty());
  EXPECT_EQ(fight.attacker().played, (std::vector<std::string>{"peek", "mad_hatter"}));
  EXPECT_EQ(fight.attacker().hole, cards("Ah Ad"));
  EXPECT_FALSE(fight.attacker().hand_swap_offered);
  // The computer's decision comes inside the play, so its line comes first.
  const auto& lines = fight.log_lines();
  // Guards the index size() - 2 below, which would wrap around on a log with fewer than two lines.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "Ann swaps hands with Dorothy");
  EXPECT_EQ(lines.back(), "Ann reads every card Dorothy is holding");

  // With nothing to gain the offer lapses.
  Character bea = fighter("Bea", 3, {"mad_hatter"});
  Character cal = fighter("Cal");
  Combat keep(bea, cal, nullptr, 9);
  keep.set_computer_chooser(computer_play());
  rig(keep, cards("Ah Ad"), cards("2c 7d"), cards("As 9c 4h Jd 3s"), Phase::POWERUP_WINDOW);
  EXPECT_FALSE(keep.would_gain_from_swap(keep.attacker()));
  // A play that is turned down returns an empty text, so this one counts as played even though the
  // hands stay where they are.
  EXPECT_NE(keep.play_powerup(keep.attacker(), "mad_hatter"), "");
  EXPECT_EQ(keep.attacker().hole, cards("Ah Ad"));
  EXPECT_FALSE(keep.attacker().hand_swap_offered);
}

// A recall needs two things: the card named in last_draw must lie in the burn pile, and having it
// back must improve the hand. With the four in place of the two, the best five cards are still
// ace, king, queen, jack and seven, so there is no gain.
TEST(CombatComputer, KeepsTotalRecallWhenTheSwappedAwayCardsWereNoBetter) {
  Character ann = fighter("Ann", 3, {"total_recall", "total_recall"});
  Character dor = fighter("Dorothy");
  // As if Ann had swapped a four away at position 0 and got the two.
  Combat fight(ann, dor, nullptr, 9);
  fight.set_computer_chooser(computer_play());
  rig(fight, cards("2c 3d 7h"), cards("9s 9d"), cards("As Kc Qh Jd 5s"), Phase::POWERUP_WINDOW);
  FightSetup::attacker(fight).last_draw = {{0}, {card("4c")}, {card("2c")}};
  EXPECT_FALSE(fight.would_gain_from_recall(fight.attacker()));  // the four is not even burned
  testing::burn_from_deck(fight, card("4c"));
  EXPECT_FALSE(fight.would_gain_from_recall(fight.attacker()));  // and no better than the two
  // The empty text means the computer declined, and a declined card is not spent. Both copies are
  // still in Ann's hand, which is what lets the second fight below play one.
  EXPECT_EQ(fight.play_powerup(fight.attacker(), "total_recall"), "");
  EXPECT_EQ(ann.hand().size(), 2u);

  // Had it thrown away a ten, taking it back makes a straight.
  Combat better(ann, dor, nullptr, 9);
  better.set_computer_chooser(computer_play());
  rig(better, cards("2c 3d 7h"), cards("9s 9d"), cards("As Kc Qh Jd 5s"), Phase::POWERUP_WINDOW);
  testing::burn_from_deck(better, card("Tc"));
  // The three lists are the positions, the cards thrown away and the cards received. Position 0 is
  // where the ten has to return, so the hole ends as ten, three, seven, and the ten joins ace,
  // king, queen and jack for the straight.
  FightSetup::attacker(better).last_draw = {{0}, {card("Tc")}, {card("2c")}};
  EXPECT_TRUE(better.would_gain_from_recall(better.attacker()));
  EXPECT_EQ(better.play_powerup(better.attacker(), "total_recall"),
            "Total Recall — Ann takes back 1 card(s)");
  EXPECT_EQ(better.attacker().hole, cards("Tc 3d 7h"));
  EXPECT_TRUE(testing::fight_is_sound(better));
}

// The choice scores, for each community card, the hand that would be left without it, and burns
// the card whose loss leaves the best score. With no community card there is no position to name,
// hence -1.
TEST(CombatComputer, BurnsTheCommunityCardThatHelpsItLeast) {
  Character ann = fighter("Ann");
  Character dor = fighter("Dorothy");
  Combat fight(ann, dor, nullptr, 9);
  fight.set_computer_chooser(computer_play());
  rig(fight, cards("Ah Kh"), cards("9s 9d"), {}, Phase::FLOP);
  EXPECT_EQ(fight.best_burn_index(fight.attacker()), -1);

  // The flop out and a two-card hole: every pool left is four cards, so the last position.
  FightSetup::community(fight) = cards("Qh 2c 3d");
  EXPECT_EQ(fight.best_burn_index(fight.attacker()), 2);

  FightSetup::community(fight) = cards("Qh Jh 2c Th 3d");
  // Burning the two or the three leaves the same royal flush. The earlier position wins such a
  // tie, so the answer is 2 and not 4.
  EXPECT_EQ(fight.best_burn_index(fight.attacker()), 2);  // the royal flush needs every heart

  Character bea = fighter("Bea", 3, {"burn_and_turn"});
  Combat computer(bea, dor, nullptr, 9);
  computer.set_computer_chooser(computer_play());
  rig(computer, cards("Ah Kh"), cards("9s 9d"), cards("Qh Jh 2c Th 3d"), Phase::POWERUP_WINDOW);
  EXPECT_EQ(computer.play_powerup(computer.attacker(), "burn_and_turn"), "Bea calls for a burn and a turn");
  EXPECT_FALSE(computer.attacker().has_burn_choice());
  // The pile holds exactly the chosen card, and the jack is still at position 1, so a burn at
  // position 2 does not shift the cards before it.
  EXPECT_EQ(computer.deck().burn_pile(), cards("2c"));
  EXPECT_EQ(computer.community()[1], card("Jh"));
  EXPECT_TRUE(testing::fight_is_sound(computer));
}

// Each offered card is tried in the hole at rooted_slot and the resulting hands are compared. In
// place of the ace, the three leaves three nines with a poorer kicker, the nine makes four of a
// kind and the king a full house. Only the three is weaker than what Ann holds now.
TEST(CombatComputer, KeepsTheRootedCardThatScoresBestAndFlagsTheWeakerOnes) {
  Character ann = fighter("Ann", 3, {}, 2, 4, "", false);
  Character dor = fighter("Dorothy");
  Combat fight(ann, dor, nullptr, 9);
  fight.set_computer_chooser(computer_play());
  rig(fight, cards("Ac 9d"), cards("4s 5d"), cards("9h 9s Kc 4d 7h"), Phase::POWERUP_WINDOW);
  // Before any cards are offered there is no best one, and asking about an index outside the
  // offer, as with 3 below, answers false instead of reading past the list.
  EXPECT_EQ(fight.best_rooted_index(fight.attacker()), -1);
  EXPECT_FALSE(fight.rooted_would_weaken(fight.attacker(), 0));

  FightSetup::attacker(fight).rooted_choices = cards("3s 9c Ks");
  FightSetup::attacker(fight).rooted_slot = 0;  // the ace's place
  EXPECT_EQ(fight.best_rooted_index(fight.attacker()), 1);  // four nines
  EXPECT_TRUE(fight.rooted_would_weaken(fight.attacker(), 0));
  EXPECT_FALSE(fight.rooted_would_weaken(fight.attacker(), 1));
  EXPECT_FALSE(fight.rooted_would_weaken(fight.attacker(), 2));  // nines full of kings
  EXPECT_FALSE(fight.rooted_would_weaken(fight.attacker(), 3));

  // A slot that is no longer inside the hole falls back to the lowest card.
  FightSetup::attacker(fight).rooted_slot = 4;
  FightSetup::attacker(fight).rooted_choices = cards("3s 2c Ks");
  // The nine is now the card replaced. The king gives two pair, which beats the other offers but
  // not the three nines already held: the best index ranks the offers against each other, not
  // against the current hand.
  EXPECT_EQ(fight.best_rooted_index(fight.attacker()), 2);
  EXPECT_TRUE(fight.rooted_would_weaken(fight.attacker(), 0));  // a three for the nine breaks the trips

  // A computer keeps its choice inside the play, so its line comes first.
  Character bea = fighter("Bea", 3, {"rooted"});
  Combat computer(bea, dor, nullptr, 9);
  computer.set_computer_chooser(computer_play());
  rig(computer, cards("Ac 2d"), cards("4s 5d"), cards("9h 9s Kc 4d 7h"), Phase::POWERUP_WINDOW);
  EXPECT_EQ(computer.play_powerup(computer.attacker(), "rooted"), "Rooted — Bea digs three deep");
  EXPECT_FALSE(computer.attacker().has_rooted_choice());
  const auto& lines = computer.log_lines();
  ASSERT_EQ(lines.size(), 2u);
  // The three cards come from the shuffled deck, so only the start of the line is fixed. A result
  // of 0 from rfind with start 0 means the line begins with that text.
  EXPECT_EQ(lines[0].rfind("Rooted — Bea keeps ", 0), 0u);
  EXPECT_TRUE(testing::fight_is_sound(computer));
}

// The board gives Dorothy three aces and Ann only ace high, so the same question is true for one
// side and false for the other.
TEST(CombatComputer, TakesTheOpponentsHandOnlyWhenItIsBetterAtFaceValue) {
  Character ann = fighter("Ann");
  Character dor = fighter("Dorothy");
  Combat fight(ann, dor, nullptr, 9);
  fight.set_computer_chooser(computer_play());
  rig(fight, cards("2c 7d"), cards("Ah Ad"), cards("As 9c 4h Jd 3s"), Phase::POWERUP_WINDOW);
  EXPECT_TRUE(fight.would_gain_from_swap(fight.attacker()));
  EXPECT_FALSE(fight.would_gain_from_swap(fight.defender()));
  // A wild does not make the own hand look better: both are judged at face value.
  FightSetup::attacker(fight).wilds = {0, 1};
  // Counted as wild, both of Ann's cards would complete a straight with the ace, three and four on
  // the board and beat the three aces. The answer stays true, so the wilds were left out.
  EXPECT_TRUE(fight.would_gain_from_swap(fight.attacker()));
  FightSetup::defender(fight).hole.clear();
  // An opponent without hole cards has nothing to take, so the query must answer false.
  EXPECT_FALSE(fight.would_gain_from_swap(fight.attacker()));
}

// The two threes tie for lowest and the one at index 1 goes, even though that breaks up Ann's
// second pair. The choice looks at rank, not at what the hand loses.
TEST(CombatComputer, ThePickpocketGivesAwayTheLowestCard) {
  Character ann = fighter("Ann", 3, {"pickpocket"});
  Character dor = fighter("Dorothy");
  Combat fight(ann, dor, nullptr, 9);
  fight.set_computer_chooser(computer_play());
  rig(fight, cards("9c 3d 3h"), cards("Ah Ad"), cards("As 9d 4h Jd 2s"), Phase::POWERUP_WINDOW);
  EXPECT_EQ(fight.best_pickpocket_index(fight.attacker()), 1);
  EXPECT_EQ(fight.play_powerup(fight.attacker(), "pickpocket"), "Ann reaches for Dorothy's pocket");
  // As with the other choices, the answer is given inside the play, so the trade is logged ahead
  // of the line that play_powerup returns.
  EXPECT_EQ(fight.log_lines().front(), "Ann trades " + Card::to_rich(card("3d")) + " away");
  // Searched for instead of compared by position, so the test does not depend on where in
  // Dorothy's hole the card lands.
  EXPECT_NE(std::find(fight.defender().hole.begin(), fight.defender().hole.end(), card("3d")),
            fight.defender().hole.end());
  EXPECT_TRUE(testing::fight_is_sound(fight));
}

TEST(CombatComputer, TheSleeveCardSearchesTheSidesWilds) {
  Character ann = fighter("Ann");
  Character dor = fighter("Dorothy");
  Combat fight(ann, dor, nullptr, 9);
  fight.set_computer_chooser(computer_play());
  rig(fight, cards("7s 7h 2d"), cards("Qc Jc"), cards("As Ah Ad 2c 3c"), Phase::POWERUP_WINDOW);
  FightSetup::attacker(fight).wilds = {0, 1};
  // The same search is called directly with the wild positions spelled out, so a fight that
  // dropped or changed the side's wilds would give itself away.
  EXPECT_EQ(fight.best_sleeve_card(fight.attacker()),
            SleeveCard::best(fight.attacker().hole, fight.community(), fight.defender().hole, {0, 1}));
  FightSetup::community(fight).clear();
  FightSetup::attacker(fight).hole = cards("7s");
  // One hole card and no board cannot make a five-card hand, so there is nothing to score. The ace
  // of spades was itself on the board until the community was cleared above.
  EXPECT_EQ(fight.best_sleeve_card(fight.attacker()), card("As"));  // few cards: the first of the highest rank
}

TEST(CombatComputer, TheSleeveCardOfLargeHolesIsTheOneTheFullSearchFinds) {
  // Holes beyond three cards take a shortcut through table-sized pools; it must choose
  // exactly what the plain search chooses.
  Rng rng(77);
  for (int round = 0; round < 120; ++round) {
    Character ann = fighter("Ann");
    Character dor = fighter("Dorothy");
    Combat fight(ann, dor, nullptr, static_cast<std::uint64_t>(round) + 1);
    fight.set_computer_chooser(computer_play());
    const int hole_size = static_cast<int>(rng.randi_range(2, 6));
    const int shown = static_cast<int>(rng.randi_range(3, 5));
    // One deal from the fight's own deck covers both holes and the board, so no card turns up
    // twice. The slices are the attacker's hole, then two cards for the defender, then the
    // community cards.
    std::vector<int> deal = FightSetup::deck(fight).deal(hole_size + 2 + shown);
    rig(fight, {deal.begin(), deal.begin() + hole_size}, {deal.begin() + hole_size, deal.begin() + hole_size + 2},
        {deal.begin() + hole_size + 2, deal.end()}, Phase::POWERUP_WINDOW);
    const int wild_count = static_cast<int>(rng.randi_range(1, 3));
    for (int i = 0; i < wild_count; ++i) {
      // The same position may be drawn twice, so a round can end up with fewer distinct wilds than
      // wild_count.
      FightSetup::attacker(fight).add_wild(static_cast<int>(rng.randi_range(0, hole_size - 1)));
    }
    // ASSERT ends the test at the first round that differs, and the message shows the hole and
    // board needed to reproduce it.
    ASSERT_EQ(fight.best_sleeve_card(fight.attacker()),
              SleeveCard::best(fight.attacker().hole, fight.community(), fight.defender().hole,
                               fight.attacker().wilds))
        << Card::list_to_string(fight.attacker().hole) << " | " << Card::list_to_string(fight.community());

    // The burn choice scores its pools the same way.
    int expected_burn = static_cast<int>(fight.community().size()) - 1;
    int best = -1;
    for (int i = 0; i < static_cast<int>(fight.community().size()); ++i) {
      // The hole goes in first because the wilds are positions in the hole; with the community
      // cards behind it, those positions still point at the same cards in the pool.
      std::vector<int> pool = fight.attacker().hole;
      for (int j = 0; j < static_cast<int>(fight.community().size()); ++j) {
        if (j != i) pool.push_back(fight.community()[j]);
      }
      // A pool of fewer than five cards scores -1, which never beats the starting best. A hole of
      // two with three shown leaves four cards each time, so the expected burn stays at the last
      // position, 2.
      const int score = pool.size() < 5 ? -1 : HandEvaluator::best_wild_score(pool, fight.attacker().wilds);
      // The comparison is strict so that the first of several equal scores is kept, the same tie
      // rule the fight uses.
      if (score > best) {
        best = score;
        expected_burn = i;
      }
    }
    ASSERT_EQ(fight.best_burn_index(fight.attacker()), expected_burn);
  }
}

// The returned list is narrower than what was played: wild is the signature card and is returned,
// peek is played but only shows up in played, and sprint stays in the hand unplayed.
TEST(CombatComputer, ReportsTheSignatureCardsItPlayed) {
  Character ann = fighter("Ann", 3, {"sprint", "wild", "peek"}, 2, 4, "wild");
  Character dor = fighter("Dorothy");
  Combat fight(ann, dor, nullptr, 9);
  fight.set_computer_chooser(computer_play());
  rig(fight, cards("2c 7d"), cards("Ah Ad"), cards("As 9c 4h Jd 3s"), Phase::POWERUP_WINDOW);
  EXPECT_EQ(computer_play().play_powerups(fight, fight.attacker()), (std::vector<std::string>{"wild"}));
  EXPECT_EQ(ann.hand(), (Character::CardList{"sprint"}));
  EXPECT_EQ(fight.attacker().played, (std::vector<std::string>{"wild", "peek"}));
}

}  // namespace
}  // namespace quillon
