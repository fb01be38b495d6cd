/*
 * Plays powerup cards in fights whose holes, board and phase are arranged through rig and
 * FightSetup, then compares holes, marks, credits, burn pile and log with the expected result.
 * Most tests go through Duel::play, which returns the card's log line, or an empty string for a
 * refusal. Cards that leave a choice open are answered afterwards by the fight's choose, swap or
 * decline calls. Wild and revealed marks are positions in a hole, not card ids, so many checks ask
 * whether a mark follows its card or stays where it is. The last two tests cover the
 * dead_mans_hand passive, which sets a wild mark by itself.
 */
#include "core/fight/combat.hpp"

#include <functional>

#include <gtest/gtest.h>

#include "core/poker/sleeve_card.hpp"
#include "core/rules/powerup_data.hpp"
#include "core/fight/combat_rig.hpp"
#include "support/match_setup.hpp"

namespace quillon {
namespace {

using testing::card;
using testing::cards;
using testing::computer_play;
using testing::fighter;
using testing::rig;
using Phase = Combat::Phase;

// No pair and at most two cards of one suit: by itself the board is worth a jack high, so the
// holes decide.
const char* const DRY_BOARD = "3s 7c Tc Jh 6s";

// Ann attacks Dorothy ("Dor"); both are players unless a test says otherwise, so that
// choices stay pending until made.
struct Duel {
  Character ann = fighter("Ann", 3, {}, 2, 4, "", false);
  Character dor = fighter("Dorothy", 3, {}, 2, 4, "", false);
  // Must stay below ann and dor: members are built in the order they are declared, and the
  // constructor hands both to the fight. Tests go on changing the two characters afterwards, and
  // the fight sees it.
  Combat fight;

  explicit Duel(std::uint64_t seed = 17) : fight(ann, dor, nullptr, seed) {}

  // The sides as a test arranges them.
  CombatSide& a() { return FightSetup::attacker(fight); }
  CombatSide& d() { return FightSetup::defender(fight); }
  // Puts the card into Ann's hand and plays it for the attacker. After a refusal the card stays in
  // her hand, so a test that carries on has to clear it.
  std::string play(const std::string& card_id) {
    ann.receive_card(card_id);
    return fight.play_powerup(fight.attacker(), card_id);
  }
};

TEST(CombatPowerups, RefusedCardsChangeNothingAndStayInTheHand) {
  struct Case {
    const char* name;
    const char* card_id;
    std::function<void(Duel&)> setup;
  };
  // The ordinary starting point: two cards each, a full board and the powerup window open. Rows
  // use it directly or call it first and then spoil one condition.
  const auto dealt = [](Duel& duel) {
    rig(duel.fight, cards("5c 9d"), cards("Kd 4s"), cards(DRY_BOARD), Phase::POWERUP_WINDOW);
  };
  const Case table[] = {
      {"wild before the deal", "wild", [](Duel&) {}},
      {"pickpocket before the deal", "pickpocket", [](Duel&) {}},
      {"second pickpocket", "pickpocket",
       [&](Duel& duel) {
         dealt(duel);
         duel.a().pickpocket_pending = true;
       }},
      {"mind swap on a tie", "mind_swap",
       [](Duel& duel) {
         // Mind swap trades Ann's worst card for Dorothy's best. Here both are nines, so there
         // would be nothing to gain.
         rig(duel.fight, cards("9c 9d"), cards("9h 4s"), cards(DRY_BOARD), Phase::DRAW_ONE);
       }},
      {"disarm a single card", "disarm",
       [](Duel& duel) { rig(duel.fight, cards("5c 9d"), cards("Kd"), cards(DRY_BOARD), Phase::DRAW_ONE); }},
      {"sever a single card", "sever",
       [](Duel& duel) { rig(duel.fight, cards("5c 9d"), cards("Kd"), cards(DRY_BOARD), Phase::DRAW_ONE); }},
      {"behead a single card", "off_with_their_heads",
       [](Duel& duel) { rig(duel.fight, cards("5c 9d"), cards("Kd"), cards(DRY_BOARD), Phase::DRAW_ONE); }},
      {"peek at nothing new", "peek",
       [&](Duel& duel) {
         dealt(duel);
         // Both of Dorothy's positions are known, listed out of order, so the refusal cannot rest
         // on comparing with {0, 1}.
         duel.a().revealed = {1, 0};
       }},
      {"recall without a swap", "total_recall", dealt},
      {"second wind at full shields", "second_wind", dealt},
      {"second rooted", "rooted",
       [&](Duel& duel) {
         dealt(duel);
         duel.a().rooted_choices = {card("Ac")};
       }},
      {"burn before the flop", "burn_and_turn",
       [](Duel& duel) { rig(duel.fight, cards("5c 9d"), cards("Kd 4s"), {}, Phase::FLOP); }},
      {"second burn", "burn_and_turn",
       [&](Duel& duel) {
         dealt(duel);
         duel.a().burn_pending = true;
       }},
      {"money grab from 9 credits", "money_grab",
       [&](Duel& duel) {
         dealt(duel);
         // The take is a tenth rounded down in the amounts tested here, and 9 gives 0. A play that
         // would bring nothing is refused, not spent.
         MatchSetup::set_credits_found(duel.dor, 9);
       }},
      {"a board card", "sprint", dealt},
      {"an unknown card", "banana", dealt},
      {"after the fight", "keep_your_chin_up",
       [&](Duel& duel) {
         dealt(duel);
         FightSetup::set_phase(duel.fight, Phase::COMPLETE);
       }},
  };
  for (const Case& row : table) {
    Duel duel;
    row.setup(duel);
    // Copied after the setup and before the fight is asked anything, so the comparisons below
    // catch a change made by the question as well as by the play.
    const auto attacker_hole = duel.a().hole;
    const auto defender_hole = duel.d().hole;
    const auto lines = duel.fight.log_lines();
    // why_not_play_powerup looks for the card in the hand first and would otherwise answer "Not in
    // the hand".
    MatchSetup::set_hand(duel.ann, {row.card_id});
    // The reason a disabled card shows is the screen's own refusal line, said by the fight.
    const std::string reason = duel.fight.is_complete()
                                   ? "The fight is over"
                                   : PowerupData::title_form(row.card_id) + " cannot be played right now";
    EXPECT_EQ(duel.fight.why_not_play_powerup(duel.a(), row.card_id), reason) << row.name;
    // Emptied because play adds the card itself; a second copy would break the check that the hand
    // holds exactly one.
    MatchSetup::set_hand(duel.ann, {});
    EXPECT_EQ(duel.play(row.card_id), "") << row.name;
    EXPECT_EQ(duel.ann.hand(), (Character::CardList{row.card_id})) << row.name;
    EXPECT_TRUE(duel.a().played.empty()) << row.name;
    EXPECT_EQ(duel.a().hole, attacker_hole) << row.name;
    EXPECT_EQ(duel.d().hole, defender_hole) << row.name;
    EXPECT_EQ(duel.fight.log_lines(), lines) << row.name;
  }
  // A card not in the hand is never played.
  Duel duel;
  // Calls the fight directly, since Duel::play would put the card into the hand first.
  rig(duel.fight, cards("5c 9d"), cards("Kd 4s"), cards(DRY_BOARD), Phase::POWERUP_WINDOW);
  EXPECT_EQ(duel.fight.why_not_play_powerup(duel.a(), "keep_your_chin_up"), "Not in the hand");
  EXPECT_EQ(duel.fight.play_powerup(duel.a(), "keep_your_chin_up"), "");
}

TEST(CombatPowerups, SimpleCardsSayWhatTheyDid) {
  struct Case {
    const char* card_id;
    const char* line;
  };
  const Case table[] = {
      {"keep_your_chin_up", "Ann keeps their chin up"},
      {"counterpunch", "Ann readies Counterpunch"},
      {"flow", "Ann readies Flow"},
      {"dead_mans_hand", "Ann readies Dead Mans Hand"},
      {"wild", "Ann turns a card wild"},
  };
  for (const Case& row : table) {
    Duel duel;
    rig(duel.fight, cards("9d 5c"), cards("Kd 4s"), cards(DRY_BOARD), Phase::POWERUP_WINDOW);
    // The card is in the hand just for the question and is taken out again before play adds its
    // own copy.
    MatchSetup::set_hand(duel.ann, {row.card_id});
    EXPECT_EQ(duel.fight.why_not_play_powerup(duel.a(), row.card_id), "") << row.card_id;
    MatchSetup::set_hand(duel.ann, {});
    EXPECT_EQ(duel.play(row.card_id), row.line);
    EXPECT_TRUE(duel.ann.hand().empty());
    EXPECT_EQ(duel.a().played, (std::vector<std::string>{row.card_id}));
    EXPECT_EQ(duel.fight.log_lines().back(), row.line);
  }

  Duel duel;
  rig(duel.fight, cards("9d 5c"), cards("Kd 4s"), cards(DRY_BOARD), Phase::POWERUP_WINDOW);
  EXPECT_EQ(duel.play("wild"), "Ann turns a card wild");
  EXPECT_EQ(duel.a().wilds, (std::vector<int>{1}));  // the five, the lowest card

  // One shield is missing on purpose; at full shields the card is refused.
  MatchSetup::set_shields(duel.ann, 1);
  EXPECT_EQ(duel.play("second_wind"), "Ann restores a shield");
  EXPECT_EQ(duel.ann.shields(), 2);

  // 25 gives 2 and leaves 23, and 23 would give 2 again, which is what money_grab_take answers
  // next without moving anything.
  MatchSetup::set_credits_found(duel.dor, 25);
  EXPECT_EQ(duel.play("money_grab"), "Ann lifts 2 credit(s) from Dorothy");
  EXPECT_EQ(duel.dor.credits_found(), 23);
  EXPECT_EQ(duel.ann.credits_found(), 2);
  EXPECT_EQ(Combat::money_grab_take(duel.dor), 2);
  // A negative balance gives 0, so the card cannot pay the victim.
  MatchSetup::set_credits_found(duel.dor, -4);
  EXPECT_EQ(Combat::money_grab_take(duel.dor), 0);
}

TEST(CombatPowerups, ACardNamedByItsPlaceInTheHandIsTheOneRecorded) {
  Duel duel;
  rig(duel.fight, cards("9d 5c"), cards("Kd 4s"), cards(DRY_BOARD), Phase::POWERUP_WINDOW);
  MatchSetup::set_hand(duel.ann, {"counterpunch", "wild"});
  // The id passed is the hand's own first element, which the play removes. Once it is gone "wild"
  // moves into that slot, so an id read through the slot too late would record the wrong card.
  EXPECT_EQ(duel.fight.play_powerup(duel.a(), duel.ann.hand()[0]), "Ann readies Counterpunch");
  EXPECT_EQ(duel.a().played, (std::vector<std::string>{"counterpunch"}));
  EXPECT_EQ(duel.ann.hand(), (std::vector<std::string>{"wild"}));
}

TEST(CombatPowerups, OffWithTheirHeadsTakesFaceCardsFromTheEndButLeavesOne) {
  struct Case {
    const char* hole;
    const char* left;
    const char* line;
  };
  // Jacks, queens and kings are taken from the end until one card is left, so "Jc Qd Ks" loses the
  // king and the queen and keeps the jack. With "Jc Kd Qs 3h" the three already remains and all
  // the faces go. An ace is no face card: "Ad 9c 2h" falls to the other rule and loses the ace as
  // its best card.
  const Case table[] = {
      {"Jc Qd", "Jc", "Off with their heads — 1 face card(s) destroyed"},
      {"Jc Kd Qs 3h", "3h", "Off with their heads — 3 face card(s) destroyed"},
      {"Jc Qd Ks", "Jc", "Off with their heads — 2 face card(s) destroyed"},
      {"Ad 9c 2h", "9c 2h", "Off with their heads — no royalty, so Dor loses their best card"},
  };
  for (const Case& row : table) {
    Duel duel;
    rig(duel.fight, cards("5c 6d"), cards(row.hole), cards(DRY_BOARD), Phase::DRAW_ONE);
    EXPECT_EQ(duel.play("off_with_their_heads"), row.line) << row.hole;
    EXPECT_EQ(duel.d().hole, cards(row.left)) << row.hole;
    EXPECT_TRUE(testing::fight_is_sound(duel.fight)) << row.hole;
  }
}

TEST(CombatPowerups, DestroyingACardInFrontOfAWildShiftsTheWildWithIt) {
  Duel duel;
  rig(duel.fight, cards("5c 6d"), cards("2c Kd 5h 8s"), cards(DRY_BOARD), Phase::DRAW_ONE);
  // The marks are out of order on purpose: 2 is the five and 1 the king. When the king at position
  // 1 goes, its mark is dropped and the positions above it move down one, so wild 2 becomes 1,
  // passive 3 becomes 2 and revealed {0, 1, 2} becomes {0, 1}.
  duel.d().wilds = {2, 1};
  duel.d().passive_wild = 3;
  duel.a().revealed = {0, 1, 2};
  EXPECT_EQ(duel.play("off_with_their_heads"), "Off with their heads — 1 face card(s) destroyed");
  EXPECT_EQ(duel.d().hole, cards("2c 5h 8s"));
  EXPECT_EQ(duel.d().wilds, (std::vector<int>{1}));  // still the five of hearts
  EXPECT_EQ(duel.d().passive_wild, 2);                // still the eight
  EXPECT_EQ(duel.a().revealed, (std::vector<int>{0, 1}));  // the unseen eight stays unseen
  EXPECT_EQ(duel.fight.deck().burn_pile(), cards("Kd"));

  // The wild card itself destroyed: its wildness and the passive's memory go with it.
  Duel again;
  rig(again.fight, cards("5c 6d"), cards("2c Kd 8s"), cards(DRY_BOARD), Phase::DRAW_ONE);
  // Position 1, the king, carries both a wild mark and the passive's memory, while 2 is the eight,
  // whose mark must end up on 1.
  again.d().wilds = {1, 2};
  again.d().passive_wild = 1;
  again.play("off_with_their_heads");
  EXPECT_EQ(again.d().hole, cards("2c 8s"));
  EXPECT_EQ(again.d().wilds, (std::vector<int>{1}));
  EXPECT_EQ(again.d().passive_wild, CombatSide::NONE);
}

TEST(CombatPowerups, DisarmBurnsOneRandomCardTheSameWayForTheSameSeed) {
  std::vector<int> kept;
  // Both runs build a Duel with the same default seed. The first records which cards were left and
  // the second has to leave the same ones.
  for (int run = 0; run < 2; ++run) {
    Duel duel;
    rig(duel.fight, cards("5c 6d"), cards("2c Kd 5h"), cards(DRY_BOARD), Phase::DRAW_ONE);
    EXPECT_EQ(duel.play("disarm"), "Ann strips a card from Dorothy");
    ASSERT_EQ(duel.d().hole.size(), 2u);
    ASSERT_EQ(duel.fight.deck().burn_pile().size(), 1u);
    EXPECT_TRUE(testing::fight_is_sound(duel.fight));
    if (run == 0) kept = duel.d().hole;
    EXPECT_EQ(duel.d().hole, kept);
  }
}

TEST(CombatPowerups, MindSwapTradesWorstForBestAndTheWildMarksStay) {
  Duel duel;
  rig(duel.fight, cards("9d 2c"), cards("4s Kd"), cards(DRY_BOARD), Phase::DRAW_ONE);
  // Position 1 holds the two of clubs, Ann's worst card and so the one that is traded.
  duel.a().wilds = {1};
  EXPECT_EQ(duel.play("mind_swap"), "Ann takes the better card from Dorothy");
  EXPECT_EQ(duel.a().hole, cards("9d Kd"));
  EXPECT_EQ(duel.d().hole, cards("4s 2c"));
  EXPECT_EQ(duel.a().wilds, (std::vector<int>{1}));  // the king now stands in the wild position
  EXPECT_TRUE(duel.d().wilds.empty());
}

TEST(CombatPowerups, PeekThenHatterRevealAndTheOfferedSwapMovesHolesAndWilds) {
  Duel duel;
  rig(duel.fight, cards("9d 2c 8h"), cards("4s Kd"), cards(DRY_BOARD), Phase::DRAW_ONE);
  EXPECT_EQ(duel.play("peek"), "Ann reads every card Dorothy is holding");
  EXPECT_EQ(duel.a().revealed, (std::vector<int>{0, 1}));
  // Everything is revealed already, so the second peek is refused and stays in the hand, which is
  // why the hand is cleared next.
  EXPECT_EQ(duel.play("peek"), "");
  MatchSetup::set_hand(duel.ann, {});
  // Unlike peek, the hatter may be played with nothing new to read, because it also brings the
  // offer to swap.
  EXPECT_EQ(duel.play("mad_hatter"), "Ann reads every card Dorothy is holding");
  EXPECT_TRUE(duel.a().hand_swap_offered);
  EXPECT_FALSE(duel.fight.swap_hands(duel.d()));  // the offer is Ann's
  EXPECT_FALSE(duel.fight.decline_hand_swap(duel.d()));

  // Marks are set on both sides so that the trade shows: Ann's 2 is the eight of hearts and
  // Dorothy's 0 the four of spades. After the swap each mark is on the other side, still on the
  // same card.
  duel.a().wilds = {2};
  duel.a().passive_wild = 2;
  duel.d().wilds = {0};
  duel.d().revealed = {0};
  EXPECT_TRUE(duel.fight.swap_hands(duel.a()));
  EXPECT_EQ(duel.fight.log_lines().back(), "Ann swaps hands with Dorothy");
  EXPECT_EQ(duel.a().hole, cards("4s Kd"));
  EXPECT_EQ(duel.d().hole, cards("9d 2c 8h"));
  EXPECT_EQ(duel.a().wilds, (std::vector<int>{0}));
  EXPECT_EQ(duel.d().wilds, (std::vector<int>{2}));
  EXPECT_EQ(duel.a().passive_wild, 2);  // the passive's memory stays with its side
  // Revealed positions described the hole that has just changed owner, so both lists are emptied.
  EXPECT_TRUE(duel.a().revealed.empty());
  EXPECT_TRUE(duel.d().revealed.empty());
  // The swap used up the offer.
  EXPECT_FALSE(duel.fight.swap_hands(duel.a()));
  EXPECT_TRUE(testing::fight_is_sound(duel.fight));
}

TEST(CombatPowerups, ADeclinedHandSwapLapsesAndLeavesBothHands) {
  Duel duel;
  rig(duel.fight, cards("9d 2c 8h"), cards("4s Kd"), cards(DRY_BOARD), Phase::DRAW_ONE);
  ASSERT_NE(duel.play("mad_hatter"), "");
  // Declining spends the offer too, so a later swap or a second decline returns false.
  EXPECT_TRUE(duel.fight.decline_hand_swap(duel.a()));
  EXPECT_FALSE(duel.a().hand_swap_offered);
  EXPECT_FALSE(duel.fight.swap_hands(duel.a()));
  EXPECT_FALSE(duel.fight.decline_hand_swap(duel.a()));
  EXPECT_EQ(duel.a().hole, cards("9d 2c 8h"));
  EXPECT_EQ(duel.d().hole, cards("4s Kd"));
}

TEST(CombatPowerups, PickpocketTradesTheChosenCardAndTheWildMarksStay) {
  Duel duel;
  rig(duel.fight, cards("9d 2c"), cards("4s Kd Qh"), cards(DRY_BOARD), Phase::DRAW_ONE);
  duel.a().wilds = {1};
  EXPECT_EQ(duel.play("pickpocket"), "Ann reaches for Dorothy's pocket");
  EXPECT_TRUE(duel.a().has_pickpocket_choice());
  EXPECT_FALSE(duel.fight.choose_pickpocket(duel.d(), 0));  // Dorothy owes nothing

  // The index names the card Ann gives away, here the two of clubs. Which card she gets is not
  // hers to choose, so the checks below ask just that position 1 has changed and that Dorothy
  // holds the two once.
  EXPECT_TRUE(duel.fight.choose_pickpocket(duel.a(), 1));
  EXPECT_EQ(duel.fight.log_lines().back(), "Ann trades " + Card::to_rich(card("2c")) + " away");
  EXPECT_FALSE(duel.a().has_pickpocket_choice());
  EXPECT_EQ(duel.a().hole[0], card("9d"));
  EXPECT_NE(duel.a().hole[1], card("2c"));
  EXPECT_EQ(std::count(duel.d().hole.begin(), duel.d().hole.end(), card("2c")), 1);
  EXPECT_EQ(duel.a().wilds, (std::vector<int>{1}));
  EXPECT_TRUE(testing::fight_is_sound(duel.fight));

  // A choice outside the hole cancels it.
  MatchSetup::set_hand(duel.ann, {});
  duel.play("pickpocket");
  // Ann holds two cards, so 5 is out of range. The call returns false and still clears the pending
  // choice, unlike choose_rooted, which keeps it open.
  EXPECT_FALSE(duel.fight.choose_pickpocket(duel.a(), 5));
  EXPECT_FALSE(duel.a().has_pickpocket_choice());
}

TEST(CombatPowerups, ACardLeavesNoTraceWhenDrawnAgainAfterRecall) {
  // Two swaps at the first draw, recalled in the powerup window: both cards return,
  // both swaps are refunded, and the replacements go back under the deck.
  Duel duel;
  rig(duel.fight, cards("9d 2c 8h"), cards("4s Kd"), cards("Ac Qd 6h"), Phase::DRAW_ONE);
  duel.a().draws_remaining = 2;
  const auto replacements = duel.fight.submit_discards(duel.a(), {1, 2});
  ASSERT_EQ(replacements.size(), 2u);
  // Four advances lead from the first draw to the powerup window. The assertion after them makes a
  // change in the order of phases fail here instead of at the recall.
  duel.fight.advance();
  duel.fight.advance();
  duel.fight.advance();
  duel.fight.advance();
  ASSERT_EQ(duel.fight.phase(), Phase::POWERUP_WINDOW);
  EXPECT_EQ(duel.play("total_recall"), "Total Recall — Ann takes back 2 card(s)");
  EXPECT_EQ(duel.a().hole, cards("9d 2c 8h"));
  EXPECT_EQ(duel.a().draws_remaining, 2);
  EXPECT_FALSE(duel.a().can_undo_draw());
  EXPECT_TRUE(duel.fight.deck().burn_pile().empty());
  EXPECT_TRUE(testing::fight_is_sound(duel.fight));
}

TEST(CombatPowerups, RecallAfterALaterDestructionRestoresOnlyWhatIsStillThere) {
  // Searches for a seed that suits the test. The loop has no end condition of its own, so the
  // assertion inside is what stops it.
  for (std::uint64_t seed = 1;; ++seed) {
    ASSERT_LT(seed, 100u) << "no seed swapped in a card below the jack";
    Duel duel(seed);
    rig(duel.fight, cards("Jc 5d 2h"), cards("4s Kd"), cards(DRY_BOARD), Phase::DRAW_ONE);
    duel.a().draws_remaining = 1;
    const auto replacement = duel.fight.submit_discards(duel.a(), {2});
    ASSERT_EQ(replacement.size(), 1u);
    // A replacement of jack or higher is passed over: a face card swapped in would be destroyed by
    // the beheading below, leaving nothing to take back.
    if (Card::rank_of(replacement[0]) >= 11) continue;

    // Dorothy beheads the jack: the swapped-in card slides down to position 1.
    MatchSetup::set_hand(duel.dor, {"off_with_their_heads"});
    EXPECT_NE(duel.fight.play_powerup(duel.d(), "off_with_their_heads"), "");
    EXPECT_EQ(duel.a().hole, (std::vector<int>{card("5d"), replacement[0]}));

    // The two was swapped out at position 2, but its replacement now stands at 1, so the recall
    // has to find the card and not the old position. The jack was destroyed, not swapped, and does
    // not come back.
    EXPECT_EQ(duel.play("total_recall"), "Total Recall — Ann takes back 1 card(s)");
    EXPECT_EQ(duel.a().hole, cards("5d 2h"));
    EXPECT_EQ(duel.a().draws_remaining, 1);
    EXPECT_TRUE(testing::fight_is_sound(duel.fight));
    break;
  }

  // After a hand swap the swapped-in cards are the opponent's: nothing to take back.
  Duel traded;
  rig(traded.fight, cards("Jc 5d 2h"), cards("4s Kd"), cards(DRY_BOARD), Phase::DRAW_ONE);
  traded.fight.submit_discards(traded.a(), {2});
  // The offer is set directly, so no hatter has to be played to reach the swap.
  traded.a().hand_swap_offered = true;
  ASSERT_TRUE(traded.fight.swap_hands(traded.a()));
  EXPECT_EQ(traded.play("total_recall"), "");
  EXPECT_EQ(traded.ann.hand(), (Character::CardList{"total_recall"}));
  EXPECT_TRUE(testing::fight_is_sound(traded.fight));
}

TEST(CombatPowerups, RootedDigsThreeAndKeepsOne) {
  Duel duel;
  rig(duel.fight, cards("9d 2c"), cards("4s Kd"), cards(DRY_BOARD), Phase::DRAW_ONE);
  // The mark sits on the two of clubs, the lowest card, which is the position rooted picks for
  // replacement.
  duel.a().wilds = {1};
  EXPECT_EQ(duel.play("rooted"), "Rooted — Ann digs three deep");
  ASSERT_EQ(duel.a().rooted_choices.size(), 3u);
  EXPECT_EQ(duel.a().rooted_slot, 1);
  // Checked while the three dug cards are held as choices and belong to neither hole.
  EXPECT_TRUE(testing::fight_is_sound(duel.fight));
  // With three choices the valid indexes are 0 to 2. The refusal leaves the choice open, as the
  // next call shows.
  EXPECT_FALSE(duel.fight.choose_rooted(duel.a(), 3));

  const auto choices = duel.a().rooted_choices;
  EXPECT_TRUE(duel.fight.choose_rooted(duel.a(), 2));
  EXPECT_EQ(duel.a().hole, (std::vector<int>{card("9d"), choices[2]}));
  // The wild mark goes with the replaced card, while mind swap and pickpocket leave it on the
  // position.
  EXPECT_TRUE(duel.a().wilds.empty());
  // The two cards not kept are burned first, in the order they were dug, and the replaced card
  // after them.
  EXPECT_EQ(duel.fight.deck().burn_pile(), (std::vector<int>{choices[0], choices[1], card("2c")}));
  EXPECT_EQ(duel.fight.log_lines().back(), "Rooted — Ann keeps " + Card::to_rich(choices[2]));
  EXPECT_FALSE(duel.a().has_rooted_choice());
  EXPECT_TRUE(testing::fight_is_sound(duel.fight));
}

TEST(CombatPowerups, HuckleberryConjuresTheBestCardAndTakesItOutOfTheDeck) {
  Duel duel;
  rig(duel.fight, cards("9d 2c"), cards("4s Kd"), cards("9h 9s Kc 4d 7h"), Phase::POWERUP_WINDOW);
  // The same search the fight should make, called directly on the same cards. The check against
  // the nine of clubs then pins the result: with 9d in the hole and 9h 9s on the board it makes
  // four of a kind.
  const int expected = SleeveCard::best(duel.a().hole, duel.fight.community(), duel.d().hole, {});
  EXPECT_EQ(duel.fight.best_sleeve_card(duel.a()), expected);
  EXPECT_EQ(expected, card("9c"));  // the fourth nine
  EXPECT_EQ(duel.play("huckleberry"), "Ann just happens to be holding " + Card::to_rich(expected));
  EXPECT_EQ(duel.a().hole, cards("9d 2c 9c"));
  EXPECT_TRUE(testing::fight_is_sound(duel.fight));

  // A card dug up by a pending rooted choice is not conjured a second time.
  Duel digging;
  rig(digging.fight, cards("9d 2c"), cards("4s Kd"), cards("9h 9s Kc 4d 7h"), Phase::POWERUP_WINDOW);
  Deck& deck = FightSetup::deck(digging.fight);
  // Takes the whole deck out, drops the nine of clubs and puts the rest back, so that the nine
  // exists once, among Dorothy's choices. Left in the deck as well, it would be in the fight
  // twice.
  std::vector<int> pile = deck.deal(deck.remaining());
  std::erase(pile, card("9c"));
  deck.take_back(pile, {});
  digging.d().rooted_choices = {card("9c")};
  EXPECT_NE(digging.fight.best_sleeve_card(digging.a()), card("9c"));
  // The card can still be played; it settles for another card than the nine.
  EXPECT_NE(digging.play("huckleberry"), "");
  EXPECT_TRUE(testing::fight_is_sound(digging.fight));
}

TEST(CombatPowerups, APlayersUnmadeBurnIsMadeAtTheShowdownOnTheLeastHelpfulCard) {
  Duel duel;
  // Ah Kh with Qh Jh Th is a royal flush, so burning one of the first three board cards would
  // break it. That leaves positions 3 and 4 to give up.
  rig(duel.fight, cards("Ah Kh"), cards("4s 4d"), cards("Qh Jh Th 2c 3d"), Phase::POWERUP_WINDOW);
  EXPECT_EQ(duel.play("burn_and_turn"), "Ann calls for a burn and a turn");
  EXPECT_TRUE(duel.a().has_burn_choice());
  EXPECT_EQ(duel.fight.best_burn_index(duel.a()), 3);  // the two of clubs helps Ann least
  // Ann makes no choice before these advances, so the fight has to settle the burn itself before
  // it completes.
  duel.fight.advance();
  duel.fight.advance();
  ASSERT_EQ(duel.fight.phase(), Phase::COMPLETE);
  EXPECT_FALSE(duel.a().has_burn_choice());
  // The new card takes the burned card's place, and the three of diamonds beside it does not move.
  EXPECT_NE(duel.fight.community()[3], card("2c"));
  EXPECT_EQ(duel.fight.community()[4], card("3d"));
  EXPECT_EQ(duel.fight.deck().burn_pile(), cards("2c"));
  EXPECT_TRUE(testing::log_has(duel.fight, "Burn and turn — " + Card::to_rich(card("2c")) +
                                               " becomes " + Card::to_rich(duel.fight.community()[3])));
  EXPECT_TRUE(testing::fight_is_sound(duel.fight));
}

TEST(CombatPowerups, ChinUpPaysTheLoserOnlyWhetherItLostOrFolded) {
  for (const bool folds : {false, true}) {
    Duel duel;
    // Ann has a pair of threes against a pair of aces, so she loses at the showdown as surely as
    // by folding.
    rig(duel.fight, cards("3c 5d"), cards("Ac Ad"), cards(DRY_BOARD), Phase::POWERUP_WINDOW);
    duel.play("keep_your_chin_up");
    // Dorothy plays the card too, so her unchanged credits show that the winner gets nothing from
    // it.
    MatchSetup::set_hand(duel.dor, {"keep_your_chin_up"});
    duel.fight.play_powerup(duel.d(), "keep_your_chin_up");
    if (folds) {
      // A fold ends the fight without a showdown, so the payment must not depend on hands being
      // compared.
      duel.fight.fold(duel.a());
    } else {
      duel.fight.advance();
      duel.fight.advance();
    }
    EXPECT_EQ(duel.ann.credits_found(), 1) << folds;
    EXPECT_EQ(duel.dor.credits_found(), 0) << folds;
    EXPECT_TRUE(testing::log_has(duel.fight, "Chin up — Ann takes 1 credit(s) out of the loss"));
  }
}

TEST(CombatPassive, DeadMansHandWildensTheLowestCardWhileAcesAndEightsAreHeld) {
  // Find a deal that gives the attacker an ace and an eight among its three cards.
  for (std::uint64_t seed = 1; seed < 5000; ++seed) {
    // Bill has dead_mans_hand as his passive and one wild card in hand, which is spent at the end
    // to test the overlap.
    Character bill = fighter("Bill", 3, {"wild"}, 2, 4, "dead_mans_hand", false);
    Character dor = fighter("Dorothy");
    Combat fight(bill, dor, nullptr, seed);
    fight.set_computer_chooser(computer_play());
    fight.advance();
    const auto& hole = fight.attacker().hole;
    const auto has = [&](int rank) {
      return std::any_of(hole.begin(), hole.end(), [&](int id) { return Card::rank_of(id) == rank; });
    };
    // Seeds without both ranks are useful too: they show that the passive marks nothing unless an
    // ace, rank 14, and an eight are both held.
    if (!has(14) || !has(8)) {
      EXPECT_TRUE(fight.attacker().wilds.empty());
      continue;
    }
    const int lowest = fight.attacker().lowest_card_index();
    EXPECT_EQ(fight.attacker().wilds, (std::vector<int>{lowest}));
    EXPECT_EQ(fight.attacker().passive_wild, lowest);
    EXPECT_TRUE(testing::log_has(fight, "Dead Man's Hand — Bill holds aces and eights"));

    // The wild card on a position the passive already made wild is spent for nothing.
    fight.advance();
    // The wild card aims at the lowest card as well, which is marked already. It still counts as
    // played and leaves the hand, and the position must not be listed twice.
    EXPECT_EQ(fight.play_powerup(fight.attacker(), "wild"), "Bill turns a card wild");
    EXPECT_TRUE(bill.hand().empty());
    EXPECT_EQ(fight.attacker().wilds, (std::vector<int>{lowest}));
    return;
  }
  // Reached when no seed fits; without it the test would pass with the passive unchecked.
  FAIL() << "no seed dealt an ace and an eight";
}

TEST(CombatPassive, SwappingTheOnlyAceAwayTakesThePassiveWildBack) {
  Character bill = fighter("Bill", 3, {}, 2, 4, "dead_mans_hand", false);
  Character dor = fighter("Dorothy");
  Combat fight(bill, dor, nullptr, 31);
  fight.set_computer_chooser(computer_play());
  rig(fight, cards("Ah 8s Kc 2d"), cards("4s 5d"), cards(DRY_BOARD), Phase::DRAW_ONE);
  // One swap for the king and one for the ace.
  FightSetup::attacker(fight).draws_remaining = 2;
  fight.submit_discards(fight.attacker(), {2});  // the king goes; the passive is looked at again
  // A second ace here would keep the passive alive after the first one is swapped away, and the
  // end of the test would prove nothing.
  ASSERT_NE(Card::rank_of(fight.attacker().hole[2]), 14);
  const int lowest = fight.attacker().lowest_card_index();
  EXPECT_EQ(fight.attacker().passive_wild, lowest);
  EXPECT_EQ(fight.attacker().wilds, (std::vector<int>{lowest}));

  // Position 0 is the ace. Without it the condition no longer holds, so both the wild mark and the
  // passive's memory of it are cleared.
  const auto replacement = fight.submit_discards(fight.attacker(), {0});
  ASSERT_NE(Card::rank_of(replacement.at(0)), 14) << "pick another seed: an ace came back";
  EXPECT_TRUE(fight.attacker().wilds.empty());
  EXPECT_EQ(fight.attacker().passive_wild, CombatSide::NONE);
}

}  // namespace
}  // namespace quillon
