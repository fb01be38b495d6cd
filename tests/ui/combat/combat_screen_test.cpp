/*
 * Drives the combat screen as a player would, by taps on named nodes, and checks both what it
 * shows and what the fight behind it did. A test makes two characters, stages a fight with a seed,
 * often rigs the hole cards, board and phase, opens the screen and then taps and lets time run. A
 * choice changes the fight at once while the screen shows the computer's answer later, so many
 * checks depend on how much time has passed since the tap. Later tests replay the tapped fight by
 * direct calls or from its journal and demand the same outcome.
 */
#include "ui/combat/combat_screen.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ai/computer_fight_chooser.hpp"
#include "ai/live_match.hpp"
#include "ai/match_simulator.hpp"
#include "core/fight/combat.hpp"
#include "core/fight/combat_rig.hpp"
#include "core/poker/card.hpp"
#include "core/fight/hand_comparison.hpp"
#include "core/fight/showdown_odds.hpp"
#include "core/poker/hand_evaluator.hpp"
#include "core/base/format.hpp"
#include "core/settings/user_prefs.hpp"
#include "core/rules/roster.hpp"
#include "support/app_harness.hpp"
#include "support/effect_recorder.hpp"
#include "support/layout_audit.hpp"
#include "support/log_capture.hpp"
#include "support/match_setup.hpp"
#include "support/quiet_log.hpp"
#include "support/scripted_player.hpp"
#include "support/staged_fight.hpp"
#include "ui/cards/ability_flourish.hpp"
#include "ui/cards/card_view.hpp"
#include "ui/cards/powerup_card_view.hpp"
#include "ui/combat/hand_breakdown_panel.hpp"
#include "ui/combat/hand_swap_panel.hpp"

namespace quillon {
namespace {

using testing::AppHarness;
using testing::card;
using testing::cards;
using testing::fighter;
using testing::rig;
using testing::StagedFight;
using Phase = Combat::Phase;

// The player's character; the computer's is made with fighter() as it is.
Character player(int attack = 3, const std::vector<std::string>& hand = {}, int shields = 2, int health = 4,
                 const std::string& signature = "") {
  // The arguments keep the order of fighter(): attack, hand, shields, health, signature. The
  // closing false is what makes this one the player's. The name is Ann whatever the variable is
  // called, so a test that holds bea still reads "Ann" on the screen.
  return fighter("Ann", attack, hand, shields, health, signature, false);
}

// One harness serves a whole test, and a test may open several screens in turn on it. Nodes are
// looked up by name, so the helpers speak of the screen opened last.
class CombatScreenTest : public ::testing::Test {
 protected:
  // Counts into closed each time the screen reports that it is done, then steps one frame so that
  // the texts and cards are there to be read when it returns.
  CombatScreen& open(StagedFight& staged) {
    auto& screen = harness.open<CombatScreen>(staged.flow());
    screen.closed.connect([this] { ++closed; });
    harness.step();
    return screen;
  }
  CardView* view(const std::string& name) { return harness.find_as<CardView>(name); }
  // A row that does not exist counts as 0, the same as an empty one, so a test that expects 0
  // should also check something that is visible.
  std::size_t count_in(const std::string& row) {
    Node* node = harness.find(row);
    return node == nullptr ? 0 : node->children().size();
  }
  // Taps the link of a result line, wherever it lies in the line.
  bool tap_link(const std::string& label_name) {
    // The boxes of the pieces lie in the label's own coordinates, so the centre of the linked
    // piece goes through the global transform before it is tapped. The first piece with a url is
    // taken. True means that a link was found and tapped, not that anything opened.
    auto* label = harness.find_as<RichTextLabel>(label_name);
    if (label == nullptr) return false;
    for (const auto& piece : label->pieces()) {
      if (!piece.url.empty()) {
        harness.tap_at(label->global_transform().apply(piece.box.centre()));
        return true;
      }
    }
    return false;
  }
  // Past the computer's pause and any card animation.
  // Past the computer's pause, its cards leaving and arriving, and any card animation.
  void settle() { harness.run_for(CombatScreen::AI_THINK_DELAY + CardView::LEAVE_TIME + 0.4); }

  AppHarness harness;
  // Adds up over all screens of the test. A test that plays several fights in a loop sets it back
  // to 0 itself.
  int closed = 0;
};

// An attack of 3 gives three hole cards and two swaps, which is where the 2 in both instruction
// lines comes from. The second half puts the player in the defender's seat, and only the role in
// brackets changes.
TEST_F(CombatScreenTest, TheHeaderNamesTheAttackerAndTheInstructionThePlayersRole) {
  Character ann = player();
  Character dor = fighter("Dorothy");
  StagedFight staged_attacking(ann, dor, 5);
  Combat& attacking = staged_attacking.fight();
  open(staged_attacking);
  EXPECT_EQ(harness.text("CombatHeader"), "Ann is attacking");
  EXPECT_EQ(harness.text("InstructionLine"), "Tap cards to swap — 2 swaps left this fight (attacking)");
  EXPECT_EQ(attacking.phase(), Phase::DRAW_ONE);
  // The flop is already out when the screen has opened, and the first decision asked of the player
  // is the first draw.
  EXPECT_EQ(attacking.community().size(), 3u);

  Character bea = player();
  Character cal = fighter("Calvin");
  StagedFight staged_defending(cal, bea, 5);
  open(staged_defending);
  // The header and the opponent's line shorten Calvin to Cal and Dorothy to Dor, while messages
  // and closing lines use the full name.
  EXPECT_EQ(harness.text("CombatHeader"), "Cal is attacking");
  EXPECT_EQ(harness.text("InstructionLine"), "Tap cards to swap — 2 swaps left this fight (defending)");
  EXPECT_EQ(harness.text("OpponentLine"), "Cal   4♥ 2⛊   holds 3 cards, 2 draws left");
  EXPECT_EQ(harness.text("StatusLine"), "Ann   4♥   2⛊");
}

// The limit counts the cards selected, not the cards thrown. With one swap the first selected card
// uses it up, so the second tap is turned away with a message and leaves the selection at card 0.
TEST_F(CombatScreenTest, OneSwapIsSingularAndTheLimitIsFlashed) {
  Character ann = player(1);  // two cards, one swap
  Character dor = fighter("Dorothy");
  StagedFight staged(ann, dor, 5);
  CombatScreen& screen = open(staged);
  EXPECT_EQ(harness.text("InstructionLine"), "Tap cards to swap — 1 swap left this fight (attacking)");
  EXPECT_EQ(harness.text("PrimaryButton"), "Keep all");
  ASSERT_TRUE(harness.tap("HoleCard0"));
  EXPECT_TRUE(view("HoleCard0")->selected());
  EXPECT_EQ(harness.text("PrimaryButton"), "Throw away 1");
  ASSERT_TRUE(harness.tap("HoleCard1"));
  EXPECT_EQ(harness.text("MessageLine"), "Only 1 swap(s) left in this fight");
  EXPECT_FALSE(view("HoleCard1")->selected());
  EXPECT_EQ(screen.selected(), (std::vector<int>{0}));
  // A second tap takes the card back out.
  ASSERT_TRUE(harness.tap("HoleCard0"));
  EXPECT_TRUE(screen.selected().empty());
  EXPECT_EQ(harness.text("PrimaryButton"), "Keep all");
}

TEST_F(CombatScreenTest, WithoutSwapsNothingCanBeSelected) {
  Character ann = player(0);  // two cards, no swap
  Character dor = fighter("Dorothy");
  StagedFight staged(ann, dor, 5);
  CombatScreen& screen = open(staged);
  EXPECT_EQ(harness.text("InstructionLine"), "No swaps left this fight");
  EXPECT_FALSE(view("HoleCard0")->selectable());
  // The result of the tap is not checked, because a card that cannot be selected may or may not
  // take it. What counts is that the selection stays empty.
  harness.tap("HoleCard0");
  EXPECT_TRUE(screen.selected().empty());
  EXPECT_EQ(harness.text("PrimaryButton"), "Keep all");
}

// Separates the two clocks of the screen. The tap takes the fight to the second draw at once,
// while the screen goes on showing an empty turn slot until the computer's pause is over.
TEST_F(CombatScreenTest, TheComputerSwapsAtOnceButIsShownAfterItsPauseAndPressesWaitMeanwhile) {
  Character ann = player();
  Character dor = fighter("Dorothy");
  StagedFight staged(ann, dor, 12);
  Combat& fight = staged.fight();
  CombatScreen& screen = open(staged);
  harness.tap("HoleCard0");
  harness.tap("PrimaryButton");
  EXPECT_TRUE(screen.is_busy());
  // hand() holds the powerups, not the poker cards, and this player was given none.
  EXPECT_EQ(staged.attacker().hand().size(), 0u);
  // The whole draw is one decision of the match, the computer's answer and the turn in it.
  EXPECT_EQ(fight.attacker().draws_remaining, 1);
  EXPECT_EQ(fight.phase(), Phase::DRAW_TWO);
  ASSERT_FALSE(staged.flow().journal().entries.empty());
  EXPECT_EQ(staged.flow().journal().entries.back().kind, JournalEntry::Kind::DRAW);
  // Taken after the tap, so that the comparison further down proves that showing the answer adds
  // no decision to the journal.
  const auto entries = staged.flow().journal().entries.size();
  // Stops a tenth of a second short of the pause. A run to its very end could already show the
  // turn card.
  harness.run_for(CombatScreen::AI_THINK_DELAY - 0.1);
  EXPECT_EQ(view("CommunityCard3")->card_id(), Card::NONE) << "the turn waits for the computer's pause";
  EXPECT_FALSE(view("HoleCard0")->selectable());
  EXPECT_TRUE(screen.is_presenting());
  // Steps frame by frame to stop as soon as the screen is free, since the turn card must still be
  // flipping for the width check below. The limit of 120 frames turns a screen that never gets
  // free into a failed check instead of an endless loop.
  for (int frame = 0; frame < 120 && screen.is_busy(); ++frame) harness.step();
  EXPECT_FALSE(screen.is_busy());
  harness.step();  // drawn at the next frame
  EXPECT_EQ(staged.flow().journal().entries.size(), entries);
  // Index 3 is the turn, as the flop fills 0 to 2. Now the slot catches up with what the fight has
  // held since the tap.
  EXPECT_EQ(view("CommunityCard3")->card_id(), fight.community().at(3));
  EXPECT_TRUE(view("HoleCard0")->selectable());
  EXPECT_EQ(fight.community().size(), 4u);
  EXPECT_EQ(harness.text("InstructionLine"), "Tap cards to swap — 1 swap left this fight (attacking)");
  // The turn card flips in; the three of the flop stay as they were.
  EXPECT_LT(view("CommunityCard3")->scale().x, 1.0f);
  EXPECT_FLOAT_EQ(view("CommunityCard0")->scale().x, 1.0f);
}

TEST_F(CombatScreenTest, TheFightIsHeardAsItIsPlayed) {
  // Must exist before the screen opens, because the deal and the flop are already counted.
  testing::EffectRecorder sounds;
  Character ann = player(3, {"peek"});
  Character dor = fighter("Dorothy", 3, {"sever"}, 2, 4, "sever");
  StagedFight staged(ann, dor, 12);
  Combat& fight = staged.fight();
  // Nothing in the computer's hand goes with the board, so it swaps.
  rig(fight, cards("Ah Kd 3c"), cards("2c 7d 9h"), cards("As Qc 5h"), Phase::DRAW_ONE);
  int flourishes = 0;
  // Counts flourishes as they enter the tree, so one that has come and gone between two checks is
  // not missed. The comparison adds 1 for a match and 0 for any other node.
  harness.tree().node_added.connect([&](Node& node) { flourishes += node.name() == "AbilityFlourish"; });
  open(staged);
  settle();
  // One sound for each of the player's three hole cards.
  EXPECT_EQ(sounds.count(SoundEffect::CARD_DEALT), 3);
  EXPECT_EQ(sounds.count(SoundEffect::CARD_FLIPPED), 3) << "the flop";

  harness.tap("PowerupCard0");
  EXPECT_EQ(sounds.count(SoundEffect::POWERUP), 1);
  harness.run_for(4.0);
  ASSERT_EQ(fight.attacker().revealed.size(), 3u);
  EXPECT_EQ(sounds.count(SoundEffect::CARD_FLIPPED), 6) << "the peek turns their three cards over";
  harness.tap("HoleCard2");
  // The computer's draws and cards are noted before the tap, because its swap is made within the
  // tap and would be lost as a starting point afterwards.
  const int their_draws = fight.defender().draws_remaining;
  const std::vector<int> their_hole = fight.defender().hole;
  harness.tap("PrimaryButton");
  EXPECT_EQ(sounds.count(SoundEffect::SWAP), 1) << "the player's swap, at once";
  settle();
  ASSERT_LT(fight.defender().draws_remaining, their_draws) << "a seed where the computer swaps";
  int thrown = 0;
  // A replacement takes the slot of the card thrown away, so comparing slot by slot counts the
  // cards swapped.
  for (std::size_t i = 0; i < their_hole.size(); ++i) thrown += their_hole[i] != fight.defender().hole.at(i);
  EXPECT_EQ(thrown, 1);
  // Three cards of the opening deal, one replacement for the player and one for the computer make
  // 5.
  EXPECT_EQ(sounds.count(SoundEffect::CARD_DEALT), 5) << "the player's replacement deals in, and the computer's";
  EXPECT_EQ(sounds.count(SoundEffect::SWAP), 2) << "and the computer's swap is heard";
  // Three of the flop, three turned over by the peek and the turn card make 7.
  EXPECT_EQ(sounds.count(SoundEffect::CARD_FLIPPED), 7) << "the turn";

  harness.tap("PrimaryButton");
  settle();
  // Starts the count again, so that it holds just the flourishes shown from the call on. The 1 in
  // the sum below is the sound of the player's own peek.
  flourishes = 0;
  harness.tap("PrimaryButton");
  harness.run_for(4.0);
  ASSERT_TRUE(fight.is_complete());
  ASSERT_GT(flourishes, 0) << "a fight in which the computer plays its card at the call";
  EXPECT_EQ(sounds.count(SoundEffect::POWERUP), 1 + flourishes);
  const std::vector<SoundEffect> blows{SoundEffect::HIT, SoundEffect::SHIELD_LOST, SoundEffect::KNOCK_OUT};
  // The expectations after this hold for a lost shield only, so the kind of hit is settled first.
  // Another second then runs, in which a sound tied to redrawing would be heard again.
  ASSERT_EQ(fight.hit(), Combat::Hit::SHIELD);
  harness.run_for(1.0);
  for (const SoundEffect blow : blows) {
    EXPECT_EQ(sounds.count(blow), blow == SoundEffect::SHIELD_LOST ? 1 : 0) << "once, however often it redraws";
  }
}

// Checked without a step or pause after the tap. The opponent's row and line go from three cards
// to two while the draws left stay at 2, and the note appears because the player's last powerup is
// spent.
TEST_F(CombatScreenTest, ACardThatDestroysAnOpponentCardShowsOneFewerAtOnce) {
  Character ann = player(3, {"disarm"});
  Character dor = fighter("Dorothy");
  StagedFight staged(ann, dor, 5);
  open(staged);
  EXPECT_EQ(count_in("OpponentCards"), 3u);
  ASSERT_TRUE(harness.tap("PowerupCard0"));
  EXPECT_EQ(harness.text("MessageLine"), "Ann strips a card from Dorothy");
  EXPECT_EQ(count_in("OpponentCards"), 2u);
  EXPECT_EQ(harness.text("OpponentLine"), "Dor   4♥ 2⛊   holds 2 cards, 2 draws left");
  EXPECT_EQ(harness.text("PowerupNote"), "No powerups in hand — find a gold mine on the board");
}

TEST_F(CombatScreenTest, OnlyACardNewToTheHoleDealsIn) {
  Character ann = player(3, {"huckleberry"});
  Character dor = fighter("Dorothy");
  StagedFight staged(ann, dor, 5);
  Combat& fight = staged.fight();
  rig(fight, cards("2c 7d 9h"), cards("Kh Kd"), cards("As 9c 4h"), Phase::DRAW_ONE);
  open(staged);
  // Lets the opening deal finish. Without it the three old cards could still be fading in, and the
  // check that only the new one does would fail.
  settle();
  harness.tap("PowerupCard0");
  // The card adds a fourth to the three in the hole. The new one sits at index 3 and is still
  // partly transparent right after the tap, while 0 to 2 stay fully opaque.
  ASSERT_EQ(fight.attacker().hole.size(), 4u);
  EXPECT_EQ(view("HoleCard3")->card_id(), fight.attacker().hole[3]);
  EXPECT_LT(view("HoleCard3")->opacity(), 1.0f);
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(view("HoleCard" + std::to_string(i))->opacity(), 1.0f) << i;
}

// The fold comes with only the flop on the table, yet all five board slots and the opponent's
// cards must be face up without any time passing. With no powerup to pay, the hit takes the player
// from 2 shields to 1.
TEST_F(CombatScreenTest, AFoldInTheFirstDrawShowsEverythingAtOnce) {
  Character ann = player();
  Character dor = fighter("Dorothy");
  StagedFight staged(ann, dor, 5);
  Combat& fight = staged.fight();
  open(staged);
  EXPECT_EQ(harness.text("FoldButton"), "Fold (take the hit)");
  EXPECT_EQ(harness.find("FoldButton")->tooltip(), "No powerup to discard, so conceding costs you the hit.");
  EXPECT_EQ(harness.text("AutoButton"), "Auto");
  EXPECT_EQ(harness.find("AutoButton")->tooltip(), "Let the engine play this hand for you");
  ASSERT_TRUE(harness.tap("FoldButton"));
  EXPECT_TRUE(fight.is_complete());
  for (int i = 0; i < 5; ++i) {
    CardView* slot = view("CommunityCard" + std::to_string(i));
    // Both conditions are needed, since a slot could be face up and still hold no card.
    EXPECT_TRUE(slot->face_up() && Card::is_valid(slot->card_id())) << i;
  }
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(view("OpponentCard" + std::to_string(i))->face_up()) << i;
  EXPECT_TRUE(harness.visible("ResultBox"));
  EXPECT_EQ(harness.text("ResultHeadline"), "You lose");
  EXPECT_EQ(harness.text("ResultClosing"), "You folded with nothing to pay, and took the hit");
  EXPECT_FALSE(harness.visible("ResultEliminated"));
  EXPECT_FALSE(harness.visible("FoldButton"));
  EXPECT_FALSE(harness.visible("AutoButton"));
  EXPECT_FALSE(harness.visible("PowerupHeading"));
  EXPECT_EQ(harness.text("PrimaryButton"), "Continue");
  EXPECT_EQ(staged.attacker().shields(), 1);
}

TEST_F(CombatScreenTest, AFoldPaidWithACardSaysSoAndAFatalOneNamesTheEliminated) {
  // Any powerup in hand changes the price of a fold: the button offers to pay with a card and the
  // closing line says it was paid that way, with no hit.
  Character ann = player(3, {"peek"});
  Character dor = fighter("Dorothy");
  StagedFight staged(ann, dor, 5);
  open(staged);
  EXPECT_EQ(harness.text("FoldButton"), "Fold (−1 card)");
  EXPECT_EQ(harness.find("FoldButton")->tooltip(), "Concede now and discard a powerup instead of taking the hit.");
  harness.tap("FoldButton");
  EXPECT_EQ(harness.text("ResultClosing"), "You folded, discarding a powerup to walk away clean");

  // No shields and one point of health, so the hit of a fold that cannot be paid is fatal. The
  // status line warns of it in its own colour before the fold is made.
  Character bea = player(3, {}, 0, 1);
  Character cal = fighter("Calvin");
  StagedFight staged_fatal(bea, cal, 5);
  open(staged_fatal);
  EXPECT_EQ(harness.text("StatusLine"), "Ann   1♥   0⛊   — no shields left");
  EXPECT_EQ(harness.find_as<Label>("StatusLine")->style().color, CombatScreen::LOW_STATUS_COLOR);
  harness.tap("FoldButton");
  EXPECT_EQ(harness.text("ResultClosing"), "You folded with nothing to pay, and took the hit");
  EXPECT_TRUE(harness.visible("ResultEliminated"));
  EXPECT_EQ(harness.text("ResultEliminated"), "Ann is eliminated");
}

TEST_F(CombatScreenTest, AutoShowsTheResultWithoutAPause) {
  Character ann = player(3, {"peek"});
  Character dor = fighter("Dorothy", 3, {"peek"});
  StagedFight staged(ann, dor, 31);
  Combat& fight = staged.fight();
  open(staged);
  // No time runs between this tap and the checks below, which is how the test tells that Auto
  // skips the computer's pause.
  ASSERT_TRUE(harness.tap("AutoButton"));
  EXPECT_TRUE(fight.is_complete());
  EXPECT_TRUE(harness.visible("ResultBox"));
  EXPECT_EQ(harness.text("PrimaryButton"), "Continue");
  // The winner depends on the seed, so the headline is held against the fight and not against a
  // fixed text.
  EXPECT_EQ(harness.text("ResultHeadline"), fight.winner() == &fight.attacker() ? "You win" : "You lose");
  EXPECT_EQ(fight.folded_by(), nullptr);
}

TEST_F(CombatScreenTest, AutoPlaysThePlayersSideFirstEvenWhenItDefends) {
  Character dor = fighter("Dorothy", 4, {"peek"});
  Character ann = player(4, {"peek"});
  StagedFight staged(dor, ann, 9);
  Combat& fight = staged.fight();
  // Both sides get four weak, unpaired cards and a peek, so that each of them draws and plays its
  // card and leaves log lines whose order can be compared.
  rig(fight, cards("2c 3d 4h 7h"), cards("2s 3h 4d 8c"), cards("As Kc Qh"), Phase::DRAW_ONE);
  open(staged);
  harness.tap("AutoButton");
  ASSERT_TRUE(fight.is_complete());
  // Gives the position of a line in the fight's log. A missing line fails the check and yields the
  // length of the log, which sorts after every real line.
  const auto at = [&](const std::string& line) {
    const auto found = std::find(fight.log_lines().begin(), fight.log_lines().end(), line);
    EXPECT_NE(found, fight.log_lines().end()) << line;
    return found - fight.log_lines().begin();
  };
  // Dorothy attacks, so an order by role would put her first. The player's side comes first both
  // in the draw and in the powerups.
  EXPECT_LT(at("Ann draws 2"), at("Dorothy draws 2"));
  EXPECT_LT(at("Ann reads every card Dorothy is holding"), at("Dorothy reads every card Ann is holding"));
}

TEST_F(CombatScreenTest, TheComputerNeverFoldsAgainstThePlayer) {
  // Without shields, at its last point of health, holding a card and high card only: a
  // fight among computers would see it fold.
  for (const char* press : {"AutoButton", "PrimaryButton"}) {
    Character ann = player();
    Character dor = fighter("Dorothy", 3, {"peek"}, 0, 1);
    StagedFight staged(ann, dor, 9);
    Combat& fight = staged.fight();
    rig(fight, cards("Ah Ad"), cards("2c 7d"), cards("As 9c 4h Jd 3s"), Phase::POWERUP_WINDOW);
    // Proves that the position is one the computer would fold if left to its own choice. Without
    // this the test could pass on a position where it never meant to fold.
    ASSERT_TRUE(ComputerFightChooser().folds(fight, fight.defender()));
    open(staged);
    harness.tap(press);
    settle();
    EXPECT_TRUE(fight.is_complete()) << press;
    EXPECT_EQ(fight.folded_by(), nullptr) << press;
    EXPECT_EQ(harness.text("ResultHeadline"), "You win") << press;
    // Three aces beat a high card, and the hit falls on a side with no shields and one point of
    // health, so the win also eliminates.
    EXPECT_EQ(harness.text("ResultClosing"), "Dorothy is eliminated") << press;
  }
}

TEST_F(CombatScreenTest, UnderAutoThePlayersHatterLapsesAndItsRecallIsPlayed) {
  Character ann = player(3, {"mad_hatter"});
  Character dor = fighter("Dorothy");
  StagedFight staged(ann, dor, 9);
  Combat& fight = staged.fight();
  // The hatter would gain the player a better hand; under "Auto" nobody takes it.
  rig(fight, cards("2c 7d"), cards("Ah Ad"), cards("As 9c 4h Jd 3s"), Phase::POWERUP_WINDOW);
  open(staged);
  harness.tap("AutoButton");
  EXPECT_TRUE(testing::log_has(fight, "Ann reads every card Dorothy is holding"));
  // The log is searched line by line for a swap. The hatter still reveals the opponent's cards, as
  // the line checked above shows, but the offer that follows lapses, so the aces stay with the
  // defender and win.
  for (const std::string& line : fight.log_lines()) EXPECT_EQ(line.find("swaps hands"), std::string::npos) << line;
  EXPECT_EQ(fight.winner(), &fight.defender());

  Character bea = player(3, {"total_recall"});
  Character cal = fighter("Calvin");
  StagedFight staged_recall(bea, cal, 9);
  Combat& recall = staged_recall.fight();
  rig(recall, cards("Kc Kd 9s"), cards("Ah Ad"), cards("As 9c 4h"), Phase::DRAW_ONE);
  open(staged_recall);
  // The draw is played by hand first, so that Auto takes over in the second draw with the card
  // still unplayed and one hole card already thrown away.
  harness.tap("HoleCard0");
  harness.tap("PrimaryButton");
  settle();
  ASSERT_EQ(recall.phase(), Phase::DRAW_TWO);
  harness.tap("AutoButton");
  EXPECT_TRUE(staged_recall.attacker().hand().empty());
  EXPECT_TRUE(recall.attacker().has_played("total_recall"));
}

TEST_F(CombatScreenTest, ABurnAndTurnSettledAtTheShowdownFlipsInWithTheResult) {
  Character ann = player(3, {"burn_and_turn"});
  Character dor = fighter("Dorothy");
  StagedFight staged(ann, dor, 9);
  Combat& fight = staged.fight();
  rig(fight, cards("2c 7d"), cards("Ah Ad"), cards("As 9c 4h Jd 3s"), Phase::POWERUP_WINDOW);
  open(staged);
  // Waits out the flips of the opening, so that a narrow card further down can only be one that
  // flipped in with the result.
  settle();
  // A copy, since the fight changes its board when the burn is settled and there would be nothing
  // left to compare with.
  const std::vector<int> before = fight.community();
  harness.tap("PowerupCard0");
  EXPECT_EQ(harness.text("MessageLine"), "Ann calls for a burn and a turn");
  EXPECT_FALSE(harness.visible("RootedChoicePanel"));  // a burn asks nothing
  harness.tap("PrimaryButton");
  // Just past the pause, while the flip is still under way. A full settle() would find every card
  // back at its normal width.
  harness.run_for(CombatScreen::AI_THINK_DELAY + 0.05);
  ASSERT_TRUE(fight.is_complete());
  EXPECT_TRUE(harness.visible("ResultBox"));
  // Ends as the index of the last slot that differs from before, or stays at -1 if none does. The
  // loop after it wants this slot narrow, in the middle of its flip, and each other slot at full
  // width.
  int changed = -1;
  for (int i = 0; i < 5; ++i) {
    if (fight.community()[static_cast<std::size_t>(i)] != before[static_cast<std::size_t>(i)]) changed = i;
  }
  ASSERT_GE(changed, 0);
  for (int i = 0; i < 5; ++i) {
    const float width = view("CommunityCard" + std::to_string(i))->scale().x;
    if (i == changed) {
      EXPECT_LT(width, 1.0f);
    } else {
      EXPECT_FLOAT_EQ(width, 1.0f) << i;
    }
  }
}

TEST_F(CombatScreenTest, PowerupRowNotesAndARefusedCard) {
  struct Case {
    std::vector<std::string> hand;
    std::string note;
  };
  // An empty hand and a hand without a card for a fight get different notes, though the row is
  // empty in both cases.
  const std::vector<Case> cases{{{}, "No powerups in hand — find a gold mine on the board"},
                                {{"sprint", "ford"}, "No powerups for a fight — find a gold mine on the board"}};
  for (const Case& c : cases) {
    Character ann = player(3, c.hand);
    Character dor = fighter("Dorothy");
    StagedFight staged(ann, dor, 5);
    open(staged);
    EXPECT_TRUE(harness.visible("PowerupNote"));
    EXPECT_EQ(harness.text("PowerupNote"), c.note);
    EXPECT_EQ(count_in("PowerupRow"), 0u);
  }

  Character ann = player(3, {"sprint", "mind_swap"}, 2, 4, "mind_swap");
  Character dor = fighter("Dorothy");
  StagedFight staged(ann, dor, 5);
  Combat& fight = staged.fight();
  rig(fight, cards("Ah Kd"), cards("2c 3d"), cards("As 9c 4h"), Phase::DRAW_ONE);
  open(staged);
  EXPECT_EQ(count_in("PowerupRow"), 1u);  // the sprint is for the board
  EXPECT_FALSE(harness.visible("PowerupNote"));
  // Shown dimmed with the fight's own reason before it is tapped, and a tap only says why.
  auto* refused = harness.find_as<PowerupCardView>("PowerupCard0");
  ASSERT_NE(refused, nullptr);
  EXPECT_TRUE(refused->refused());
  // One reason from the fight is used in three places: the card's refusal, its tooltip and the
  // message after a tap.
  EXPECT_EQ(refused->refusal(), "Mind Swap cannot be played right now");
  EXPECT_EQ(refused->tooltip(), "Mind Swap cannot be played right now");
  EXPECT_FLOAT_EQ(refused->opacity(), PowerupCardView::REFUSED_OPACITY);
  harness.tap("PowerupCard0");
  EXPECT_EQ(harness.text("MessageLine"), "Mind Swap cannot be played right now");
  // A refused tap costs nothing. Both cards are still in hand, none counts as played, and the fold
  // button still works.
  EXPECT_EQ(staged.attacker().hand().size(), 2u);
  EXPECT_TRUE(fight.attacker().played.empty());
  EXPECT_TRUE(harness.find_as<Button>("FoldButton") != nullptr && !harness.find_as<Button>("FoldButton")->disabled());
}

// Each card of the row asks the fight: one it takes is shown plain, one it refuses dimmed.
TEST_F(CombatScreenTest, EachPowerupCardShowsWhetherTheFightTakesItNow) {
  Character ann = player(3, {"peek", "second_wind", "keep_your_chin_up"});
  Character dor = fighter("Dorothy");
  StagedFight staged(ann, dor, 5);
  Combat& fight = staged.fight();
  rig(fight, cards("Ah Kd"), cards("2c 3d"), cards("As 9c 4h"), Phase::DRAW_ONE);
  open(staged);
  // An empty reason means that the fight takes the card now, and such a card is expected at full
  // opacity.
  const std::vector<std::pair<const char*, std::string>> expected{
      {"PowerupCard0", ""},
      {"PowerupCard1", "Second Wind cannot be played right now"},  // the shields are full
      {"PowerupCard2", ""},
  };
  for (const auto& [name, reason] : expected) {
    auto* shown = harness.find_as<PowerupCardView>(name);
    ASSERT_NE(shown, nullptr) << name;
    EXPECT_EQ(shown->refusal(), reason) << name;
    EXPECT_FLOAT_EQ(shown->opacity(), reason.empty() ? 1.0f : PowerupCardView::REFUSED_OPACITY) << name;
  }
  // Once every card they hold is seen, a peek is refused too.
  harness.tap("PowerupCard0");
  harness.run_for(1.0);
  // The peek has been played and left the hand, so the row closes up and index 0 now holds
  // second_wind.
  auto* second_look = harness.find_as<PowerupCardView>("PowerupCard0");
  ASSERT_NE(second_look, nullptr);
  EXPECT_EQ(second_look->card_id(), "second_wind");
  EXPECT_TRUE(second_look->refused());
}

TEST_F(CombatScreenTest, ASignatureCardWithATitleShowsItsFlourishOnce) {
  Character ann = fighter("Ann", 3, {"sever"}, 2, 4, "sever", false);
  MatchSetup::set_id(ann, "gallery_sample");  // a character with ability frames
  Character dor = fighter("Dorothy");
  StagedFight staged(ann, dor, 5);
  Combat& fight = staged.fight();
  int flourishes = 0;
  harness.tree().node_added.connect([&](Node& node) { flourishes += node.name() == "AbilityFlourish"; });
  CombatScreen& screen = open(staged);
  // The flourish starts within the tap, so the screen is busy before any frame has run. Until it
  // ends other buttons do nothing, which the tap on Auto below relies on.
  harness.tap("PowerupCard0");
  EXPECT_TRUE(screen.is_busy());
  auto* shown = harness.find_as<AbilityFlourish>("AbilityFlourish");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->ability_id(), "sever");
  harness.tap("AutoButton");  // ignored while the flourish plays
  EXPECT_FALSE(fight.is_complete());
  // Long enough for the flourish to end and its node to leave the tree. The count of 1 then shows
  // that no second one was started in that time.
  harness.run_for(4.0);
  EXPECT_FALSE(screen.is_busy());
  EXPECT_EQ(harness.find("AbilityFlourish"), nullptr);
  EXPECT_EQ(flourishes, 1);
}

TEST_F(CombatScreenTest, TheDeadMansHandIsShownOnceWhenThePassiveFires) {
  Character ann = fighter("Ann", 3, {}, 2, 4, "dead_mans_hand", false);
  MatchSetup::set_id(ann, "gallery_sample");
  Character dor = fighter("Dorothy");
  StagedFight staged(ann, dor, 5);
  Combat& fight = staged.fight();
  rig(fight, cards("Ah 8d 3c"), cards("Kh Kd"), cards("As 9c 4h"), Phase::DRAW_ONE);
  // The rig puts new cards in the hole, so the passive is applied to them here by hand. With an
  // ace and an eight held, it makes the remaining 3c at index 2 wild.
  FightSetup::apply_passive_wilds(fight, FightSetup::attacker(fight));
  ASSERT_EQ(fight.attacker().passive_wild, 2);
  int flourishes = 0;
  harness.tree().node_added.connect([&](Node& node) { flourishes += node.name() == "AbilityFlourish"; });
  CombatScreen& screen = open(staged);
  // Keeps all cards. The flourish comes with this first choice and not at the opening, where the
  // passive was already in force.
  harness.tap("PrimaryButton");
  ASSERT_NE(harness.find_as<AbilityFlourish>("AbilityFlourish"), nullptr);
  harness.run_for(4.0);
  EXPECT_EQ(fight.phase(), Phase::DRAW_TWO);
  // A second choice under the same passive. The count of 1 at the end shows that it does not bring
  // the flourish back.
  harness.tap("PrimaryButton");
  harness.run_for(2.0);
  EXPECT_EQ(fight.phase(), Phase::POWERUP_WINDOW);
  EXPECT_FALSE(screen.is_busy());
  EXPECT_EQ(flourishes, 1);
}

// A wild card of any other making is not the passive: no flourish for an ordinary Wild Card.
TEST_F(CombatScreenTest, AnOrdinaryWildCardShowsNoDeadMansHand) {
  // The character has the same signature and the same frames as in the test before, so those
  // cannot be why no flourish comes.
  Character ann = fighter("Ann", 3, {"wild"}, 2, 4, "dead_mans_hand", false);
  MatchSetup::set_id(ann, "gallery_sample");
  Character dor = fighter("Dorothy");
  StagedFight staged(ann, dor, 5);
  Combat& fight = staged.fight();
  rig(fight, cards("Kh 9d 3c"), cards("Kc Kd"), cards("As 9c 4h"), Phase::DRAW_ONE);
  int flourishes = 0;
  harness.tree().node_added.connect([&](Node& node) { flourishes += node.name() == "AbilityFlourish"; });
  CombatScreen& screen = open(staged);
  harness.tap("PowerupCard0");
  // The wild card also falls on index 2, just where the passive put it above. What tells the two
  // apart is passive_wild, which stays at NONE.
  ASSERT_EQ(fight.attacker().wilds, (std::vector<int>{2}));
  EXPECT_EQ(fight.attacker().passive_wild, CombatSide::NONE);
  harness.run_for(1.0);
  harness.tap("PrimaryButton");
  harness.run_for(2.0);
  EXPECT_EQ(fight.phase(), Phase::DRAW_TWO);
  EXPECT_FALSE(screen.is_busy());
  EXPECT_EQ(flourishes, 0);
  // A search that starts at 0 and must match at 0 tests for a line that begins with the words, so
  // the name further inside a line would not count.
  EXPECT_FALSE(std::any_of(fight.log_lines().begin(), fight.log_lines().end(),
                           [](const std::string& line) { return line.rfind("Dead Man's Hand", 0) == 0; }));
}

TEST_F(CombatScreenTest, TheRootedPanelMarksWeakerCardsAndKeepsTheChosenOne) {
  // Four aces: whatever is dug up in place of one lowers the hand.
  Character ann = player(3, {"rooted"});
  Character dor = fighter("Dorothy");
  StagedFight staged(ann, dor, 5);
  Combat& fight = staged.fight();
  rig(fight, cards("As Ah"), cards("2c 3d"), cards("Ad Ac Kd"), Phase::DRAW_ONE);
  CombatScreen& screen = open(staged);
  harness.tap("PowerupCard0");
  harness.run_for(3.0);  // its flourish, if the card has a picture
  ASSERT_TRUE(harness.visible("RootedChoicePanel"));
  EXPECT_TRUE(screen.is_busy());
  EXPECT_EQ(harness.text("ChoiceTitle"), "Dig three deep — keep one");
  EXPECT_EQ(harness.text("RootedNote"), "You must take one of these three. It replaces A♠ in your hand.");
  // Copied before the choice is made, because the checks after it still need to know which three
  // cards were offered.
  const std::vector<int> dug = fight.attacker().rooted_choices;
  ASSERT_EQ(dug.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const std::string name = "RootedChoice" + std::to_string(i);
    EXPECT_EQ(harness.text(name + "Text"), Card::to_display(dug[static_cast<std::size_t>(i)]));
    EXPECT_EQ(harness.text(name + "Mark"), "weaker");
  }
  // Taps on what lies under the panel reach nothing.
  harness.tap_at({540.0f, 1860.0f});
  EXPECT_TRUE(fight.attacker().has_rooted_choice());
  harness.tap("RootedChoice2");
  EXPECT_FALSE(harness.visible("RootedChoicePanel"));
  EXPECT_FALSE(screen.is_busy());
  // The card kept takes the slot of the one it replaces, index 0, and the other ace stays where it
  // was.
  EXPECT_EQ(fight.attacker().hole, (std::vector<int>{dug[2], card("Ah")}));
  EXPECT_EQ(harness.text("MessageLine"), "You keep " + Card::to_display(dug[2]));
  EXPECT_EQ(view("HoleCard0")->card_id(), dug[2]);

  // With a straight flush on the board every dug card is worth the same: the first is best.
  Character bea = player(3, {"rooted"});
  Character cal = fighter("Calvin");
  StagedFight staged_even(bea, cal, 5);
  Combat& even = staged_even.fight();
  // The board alone is the ace-high straight flush, so no hole card can improve on it and the
  // three choices tie. Only the first of them gets the mark, and the other two show none.
  rig(even, cards("2c 3d"), cards("4c 5d"), cards("As Ks Qs Js Ts"), Phase::POWERUP_WINDOW);
  open(staged_even);
  harness.tap("PowerupCard0");
  harness.run_for(3.0);  // its flourish, if the card has a picture
  EXPECT_EQ(harness.text("RootedChoice0Mark"), "best");
  EXPECT_FALSE(harness.visible("RootedChoice1Mark"));
  EXPECT_FALSE(harness.visible("RootedChoice2Mark"));
}

TEST_F(CombatScreenTest, ThePickpocketPanelGivesTheChosenCard) {
  Character ann = player(3, {"pickpocket"});
  Character dor = fighter("Dorothy");
  StagedFight staged(ann, dor, 5);
  Combat& fight = staged.fight();
  rig(fight, cards("Kh 4c 9d"), cards("2s 3s"), cards("Ad 7c Jd"), Phase::DRAW_ONE);
  open(staged);
  harness.tap("PowerupCard0");
  harness.run_for(3.0);  // its flourish, if the card has a picture
  ASSERT_TRUE(harness.visible("PickpocketChoicePanel"));
  EXPECT_EQ(harness.text("ChoiceTitle"), "Pickpocket — which card do you give?");
  EXPECT_EQ(harness.text("PickpocketNote"),
            "You choose what you hand over. What you get back is one of theirs, at random.");
  EXPECT_EQ(harness.text("PickpocketChoice0Text"), "K♥");
  EXPECT_EQ(harness.text("PickpocketChoice1Text"), "4♣");
  EXPECT_EQ(harness.text("PickpocketChoice2Text"), "9♦");
  // The 4♣ pairs with nothing on the board and is the lowest of the three, so it carries the mark.
  // The mark is advice only, as the next tap gives the king away instead.
  EXPECT_EQ(harness.text("PickpocketChoice1Mark"), "weakest");
  EXPECT_FALSE(harness.visible("PickpocketChoice0Mark"));
  harness.tap("PickpocketChoice0");
  EXPECT_FALSE(harness.visible("PickpocketChoicePanel"));
  EXPECT_EQ(harness.text("MessageLine"), "You hand over K♥");
  // What comes back is random, so the test follows only the king: it has to be among the
  // defender's cards and gone from the attacker's.
  EXPECT_NE(std::find(fight.defender().hole.begin(), fight.defender().hole.end(), card("Kh")), fight.defender().hole.end());
  EXPECT_EQ(std::find(fight.attacker().hole.begin(), fight.attacker().hole.end(), card("Kh")), fight.attacker().hole.end());
}

TEST_F(CombatScreenTest, TheHandSwapPanelShowsTheirHandFirstAndDoesWhatIsChosen) {
  for (const bool take : {true, false}) {
    Character ann = player(3, {"mad_hatter"});
    Character dor = fighter("Dorothy");
    StagedFight staged(ann, dor, 5);
    Combat& fight = staged.fight();
    // With the ace on the board their two aces make three of a kind, while 2c 7d makes nothing.
    // The captions below name these two hands.
    rig(fight, cards("2c 7d"), cards("Ah Ad"), cards("As 9c 4h"), Phase::DRAW_ONE);
    CombatScreen& screen = open(staged);
    harness.tap("PowerupCard0");
    Node* panel = harness.find("HandSwapPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(harness.text("ChoiceTitle"), "Take their hand?");
    EXPECT_EQ(harness.text("HandSwapTheirsCaption"), "Dor holds — Three of a Kind");
    EXPECT_EQ(harness.text("HandSwapMineCaption"), "You hold — High Card");
    EXPECT_LT(harness.find("HandSwapTheirsCaption")->global_rect().position.y,
              harness.find("HandSwapMineCaption")->global_rect().position.y);
    EXPECT_EQ(harness.text("HandSwapNote"),
              "You play out the rest of this fight with their cards, and they play it with yours.");
    // The opponent's cards were revealed by the hatter.
    EXPECT_TRUE(view("OpponentCard0")->face_up());
    harness.tap(take ? "SwapHandsButton" : "KeepMineButton");
    EXPECT_EQ(harness.find("HandSwapPanel"), nullptr);
    EXPECT_FALSE(screen.is_busy());
    EXPECT_FALSE(fight.attacker().hand_swap_offered);
    EXPECT_EQ(harness.text("MessageLine"), take ? "You take their hand" : "You keep your own");
    // The hands change places as a whole when the offer is taken, and nothing moves when it is
    // refused. In both cases the offer is used up.
    EXPECT_EQ(fight.attacker().hole, take ? cards("Ah Ad") : cards("2c 7d"));
  }
  // With -1 as its first value the hand has no category to name, so the caption falls back on
  // "these cards".
  EXPECT_EQ(HandSwapPanel::caption_for("You hold", {-1, {}, cards("Ah")}), "You hold these cards");
}

TEST_F(CombatScreenTest, ACounterpunchThatSavedThePlayerIsReported) {
  Character ann = player(3, {"counterpunch"});
  Character dor = fighter("Dorothy");
  StagedFight staged(ann, dor, 9);
  Combat& fight = staged.fight();
  // The player pairs the twos, while the defender has nines and fives. The player is sure to lose,
  // so only the card can keep the hit away.
  rig(fight, cards("2h 3c"), cards("5s 9d"), cards("2c 5d 9h Js Kd"), Phase::POWERUP_WINDOW);
  open(staged);
  harness.tap("PowerupCard0");
  harness.run_for(3.0);  // its flourish, if the card has a picture
  harness.tap("PrimaryButton");
  settle();
  ASSERT_TRUE(fight.is_complete());
  // The card prevents the damage and not the defeat: the headline still reports a loss, while both
  // shields are kept.
  EXPECT_EQ(harness.text("ResultHeadline"), "You lose");
  EXPECT_EQ(harness.text("ResultClosing"), "Counterpunch — no damage dealt");
  EXPECT_EQ(staged.attacker().shields(), 2);
  // Once the fight is over the line gives the name of the opponent's hand in place of the cards
  // held and draws left.
  EXPECT_EQ(harness.text("OpponentLine"), "Dor   4♥ 2⛊   Two Pair");
}

TEST_F(CombatScreenTest, TheHandLinksOpenTheBreakdownAndContinueClosesOnce) {
  Character ann = player();
  Character dor = fighter("Dorothy");
  StagedFight staged(ann, dor, 9);
  Combat& fight = staged.fight();
  rig(fight, cards("Ah Ad"), cards("2c 7d"), cards("As 9c 4h Jd 3s"), Phase::POWERUP_WINDOW);
  open(staged);
  harness.tap("PrimaryButton");
  settle();
  ASSERT_TRUE(fight.is_complete());
  EXPECT_EQ(harness.text("ResultYou"), "You: Three of a Kind");
  EXPECT_EQ(harness.text("ResultOpponent"), "Dor: High Card");
  EXPECT_EQ(harness.text("ResultClosing"), "Dorothy takes a hit");

  ASSERT_TRUE(tap_link("ResultYou"));
  auto* panel = harness.find_as<HandBreakdownPanel>("HandBreakdownPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(harness.text("BreakdownHeading"), "Your hand");
  EXPECT_EQ(harness.text("BreakdownTitle"), "Three of a Kind");
  EXPECT_EQ(panel->cards(), fight.attacker().final_hand);
  // An open panel takes the taps for itself. If this one reached the button below, the screen
  // would close and the count would no longer be 0.
  harness.tap("PrimaryButton");  // under the panel: nothing happens
  EXPECT_EQ(closed, 0);
  harness.tap("BackButton");
  EXPECT_EQ(harness.find("HandBreakdownPanel"), nullptr);

  ASSERT_TRUE(tap_link("ResultOpponent"));
  EXPECT_EQ(harness.text("BreakdownHeading"), "Dor's hand");
  EXPECT_EQ(harness.text("BreakdownTitle"), "High Card");
  harness.tap("BackButton");

  // The same button that did nothing under the panel now closes the screen, exactly once.
  harness.tap("PrimaryButton");
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(harness.find("CombatScreen"), nullptr);
}

// Pixels per layout unit along the window's short side; the same short side in portrait
// and landscape must show a card at the same size in pixels.
float pixels_per_unit(AppHarness& harness, Vec2 window) {
  // The tree's size is in layout units and the window's in pixels. A window 720 pixels on its
  // short side with 1080 units laid along it gives 720 / 1080, or about 0.67 pixels for a unit.
  const Vec2 layout = harness.tree().size();
  return std::min(window.x, window.y) / std::min(layout.x, layout.y);
}

TEST(CombatScreenLayout, ALandscapeWindowSetsTheCardsBesideThePlayersRowsAtTheirPortraitSize) {
  const Vec2 window{1280, 720};
  AppHarness wide(static_cast<int>(window.x), static_cast<int>(window.y));
  Character ann = player(3, {"peek"});
  Character dor = fighter("Dorothy");
  StagedFight staged(ann, dor, 5);
  Combat& fight = staged.fight();
  wide.open<CombatScreen>(staged.flow());
  wide.step(2);
  const Vec2 layout = wide.tree().size();
  ASSERT_GT(layout.x, layout.y);
  const Rect bar = wide.find("ActionBar")->global_rect();
  // The bar ends at the lower edge of the layout, with half a unit allowed for rounding.
  EXPECT_NEAR(bar.position.y + bar.size.y, layout.y, 0.5f);
  // The cards on the left half, the player's rows and the bar on the right.
  const Rect hole = wide.find("HoleCards")->global_rect();
  const Rect primary = wide.find("PrimaryButton")->global_rect();
  EXPECT_LT(hole.position.x + hole.size.x, layout.x * 0.5f);
  EXPECT_GT(primary.position.x, layout.x * 0.5f);
  EXPECT_GT(wide.find("PowerupCard0")->global_rect().position.x, layout.x * 0.5f);
  // As large as in a portrait window of the same short side: 720 px across.
  const auto* card = wide.find_as<CardView>("HoleCard0");
  EXPECT_EQ(card->card_size(), CombatScreen::HOLE_CARD);
  const float card_pixels = card->global_rect().size.y * pixels_per_unit(wide, window);
  // The expected height takes 1080 units as the short side. A card 300 units high would come out
  // at 300 * 720 / 1080 = 200 pixels, the same as in a portrait window 720 pixels wide.
  EXPECT_NEAR(card_pixels, card->size().y * window.y / 1080.0f, 0.5f);
  // Everything of the fight is in reach above the bar, and works.
  EXPECT_LE(wide.find("PowerupCard0")->global_rect().position.y + wide.find("PowerupCard0")->global_rect().size.y,
            bar.position.y);
  wide.tap("HoleCard0");
  EXPECT_TRUE(wide.find_as<CardView>("HoleCard0")->selected());
  wide.tap("FoldButton");
  EXPECT_TRUE(fight.is_complete());
  wide.step();
  // After the fold the bar has to fit its one remaining button, with 40 units to spare at a layout
  // height of 1080 and in proportion at any other height.
  EXPECT_NEAR(wide.find("ActionBar")->global_rect().size.y,
              wide.find("PrimaryButton")->global_rect().size.y + 40.0f * layout.y / 1080.0f, 0.5f);
}

// Turning the phone mid-fight lays the screen out again each time; the fight goes on by
// taps in either shape and its result reads whole.
TEST(CombatScreenLayout, TurningThePhoneMidFightLaysItOutAgainEachTime) {
  testing::LogCapture quiet;
  AppHarness harness(540, 960);
  Character ann = player(3, {"peek"});
  Character dor = fighter("Dorothy");
  StagedFight staged(ann, dor, 5);
  Combat& fight = staged.fight();
  harness.open<CombatScreen>(staged.flow());
  harness.step();
  harness.tap("HoleCard0");
  ASSERT_TRUE(harness.find_as<CardView>("HoleCard0")->selected());

  // Resizes the window, gives the layout two frames to settle and then checks the arrangement for
  // that shape. It makes no choice in the fight, so it can be called at any stage of it.
  const auto check_shape = [&](Vec2 window) {
    const bool landscape = window.x > window.y;
    SCOPED_TRACE(landscape ? "landscape" : "portrait");
    harness.app().resize(static_cast<int>(window.x), static_cast<int>(window.y));
    harness.step(2);
    const Rect hole = harness.find("HoleCards")->global_rect();
    const Rect primary = harness.find("PrimaryButton")->global_rect();
    if (landscape) {
      EXPECT_LT(hole.position.x + hole.size.x, primary.position.x) << "side by side";
    } else {
      EXPECT_LT(hole.position.y + hole.size.y, primary.position.y) << "one above the other";
      EXPECT_NEAR(hole.centre().x, harness.tree().size().x * 0.5f, 1.0f);
    }
    const auto* card = harness.find_as<CardView>("HoleCard0");
    EXPECT_EQ(card->card_size(), CombatScreen::HOLE_CARD);
    const float card_pixels = card->global_rect().size.y * pixels_per_unit(harness, window);
    // Both shapes have a short side of 540 pixels, so a unit is half a pixel in each and the card
    // has to keep its size when the phone turns.
    EXPECT_NEAR(card_pixels, card->size().y * std::min(window.x, window.y) / 1080.0f, 0.5f);
  };
  check_shape({960, 540});
  EXPECT_TRUE(harness.find_as<CardView>("HoleCard0")->selected()) << "the choice survives the turn";
  // The first card was selected in portrait and this one in landscape. Together they make the 2 on
  // the button, so the selection itself was kept and not just its look.
  harness.tap("HoleCard1");
  EXPECT_EQ(harness.text("PrimaryButton"), "Throw away 2");
  harness.tap("PrimaryButton");
  // The same wait as settle(), written out because this test does not use the fixture.
  harness.run_for(CombatScreen::AI_THINK_DELAY + CardView::LEAVE_TIME + 0.4);
  EXPECT_EQ(fight.phase(), Phase::DRAW_TWO);
  check_shape({540, 960});
  harness.tap("FoldButton");
  harness.step(2);
  ASSERT_TRUE(fight.is_complete());
  check_shape({960, 540});
  check_shape({540, 960});
  for (const Vec2 window : {Vec2{540, 960}, Vec2{960, 540}}) {
    harness.app().resize(static_cast<int>(window.x), static_cast<int>(window.y));
    harness.step(2);
    // Each finding becomes a failure of its own, so one run lists all of them for both shapes.
    for (const auto& finding : testing::LayoutAudit(harness.tree(), window).run()) {
      ADD_FAILURE() << window.x << "x" << window.y << ": " << finding.control << ": " << finding.check << ": "
                    << finding.detail;
    }
  }
}

// One whole fight by taps, then the same fight through the fight's own operations in the
// order the screen makes them; both must end alike to the last log line.
TEST_F(CombatScreenTest, AFightPlayedByTapsEndsLikeTheSameFightDrivenDirectly) {
  // Several seeds, because a single one might deal cards on which a different order of calls
  // happens to end the same way.
  for (const std::uint64_t seed : {3u, 8u, 21u, 40u}) {
    SCOPED_TRACE(seed);
    // Each run needs fresh characters, since a fight uses up their cards, shields and health.
    auto make_player = [] { return player(3, {"rooted", "peek"}); };
    auto make_rival = [] { return fighter("Dorothy", 3, {"disarm", "second_wind"}, 1, 3); };

    Character ann = make_player();
    Character dor = make_rival();
    StagedFight staged_tapped(ann, dor, seed);
    Combat& tapped = staged_tapped.fight();
    open(staged_tapped);
    ASSERT_TRUE(harness.tap("HoleCard0"));
    ASSERT_TRUE(harness.tap("PrimaryButton"));  // throw away one
    settle();
    ASSERT_EQ(tapped.phase(), Phase::DRAW_TWO);
    ASSERT_TRUE(harness.tap("PowerupCard0"));   // rooted
    harness.run_for(3.0);                       // its flourish, if the card has a picture
    ASSERT_TRUE(harness.tap("RootedChoice1"));
    ASSERT_TRUE(harness.tap("PrimaryButton"));  // keep all
    settle();
    ASSERT_EQ(tapped.phase(), Phase::POWERUP_WINDOW);
    ASSERT_TRUE(harness.tap("PrimaryButton"));  // call
    settle();
    ASSERT_TRUE(tapped.is_complete());
    ASSERT_TRUE(harness.tap("PrimaryButton"));  // continue
    EXPECT_EQ(closed, 1);
    // The count belongs to the fixture and lives through the loop, so without this the next seed
    // would find 2.
    closed = 0;

    Character bea = make_player();
    Character cal = make_rival();
    // The same characters and the same seed as the tapped fight, so a difference at the end can
    // only come from what was called and in which order.
    Combat direct(bea, cal, nullptr, seed);
    ComputerFightChooser computer;
    direct.advance();
    direct.advance();
    // The player's discards go in before the computer swaps. This order is part of what is
    // compared, as the two draw their replacements from one deck.
    direct.submit_discards(direct.attacker(), {0});
    computer.swap(direct, direct.defender());
    direct.advance();
    direct.advance();
    ASSERT_NE(direct.play_powerup(direct.attacker(), "rooted"), "");
    ASSERT_TRUE(direct.choose_rooted(direct.attacker(), 1));
    // The player kept all cards in the second draw, which takes no call here. The computer's swap
    // follows straight after the choice of the dug card.
    computer.swap(direct, direct.defender());
    direct.advance();
    direct.advance();
    // The computer plays its powerups after the player has called and before the fight moves on to
    // the showdown.
    computer.play_powerups(direct, direct.defender());
    direct.advance();
    direct.advance();

    // The strictest check of the test: the logs must agree line by line, so a step made in another
    // order shows up even if the winner is the same.
    EXPECT_EQ(tapped.log_lines(), direct.log_lines());
    EXPECT_EQ(tapped.winner() == &tapped.attacker(), direct.winner() == &direct.attacker());
    EXPECT_EQ(tapped.was_fatal(), direct.was_fatal());
    EXPECT_EQ(tapped.damage_prevented(), direct.damage_prevented());
    // The tapped fight is read through its staged characters and not through ann and dor. The
    // direct fight works on bea and cal themselves, so those are read as they are.
    const Character& ann_fought = staged_tapped.attacker();
    const Character& dor_fought = staged_tapped.defender();
    EXPECT_EQ(std::make_pair(ann_fought.health(), ann_fought.shields()), std::make_pair(bea.health(), bea.shields()));
    EXPECT_EQ(std::make_pair(dor_fought.health(), dor_fought.shields()), std::make_pair(cal.health(), cal.shields()));
    EXPECT_EQ(ann_fought.hand(), bea.hand());
    EXPECT_EQ(dor_fought.hand(), cal.hand());
  }
}

// The computer's answer is shown at the pace the player set for the computer's turns, and
// a tap anywhere plays it to its end without pressing what lay under the finger.
TEST_F(CombatScreenTest, TheComputersAnswerFollowsTheSpeedSettingAndATapPlaysItToItsEnd) {
  // The answer counts as shown once the turn slot holds a card. The first test also covers a slot
  // that is not there.
  const auto answer_shown = [&] {
    return view("CommunityCard3") != nullptr && view("CommunityCard3")->card_id() != Card::NONE;
  };
  UserPrefs::set_computer_speed(4);
  StagedFight fast(player(), fighter("Dorothy"), 12);
  CombatScreen& quick = open(fast);
  EXPECT_DOUBLE_EQ(quick.pace(), 4.0);
  harness.tap("HoleCard0");
  harness.tap("PrimaryButton");
  // The whole answer is the pause, the leaving cards and three steps of the deal, all divided by
  // the pace of 4. The last 0.05 is a margin of a few frames.
  harness.run_for((CombatScreen::AI_THINK_DELAY + CardView::LEAVE_TIME + 3 * CombatScreen::DEAL_STAGGER) / 4.0 + 0.05);
  EXPECT_FALSE(quick.is_busy());
  EXPECT_TRUE(answer_shown());

  UserPrefs::set_computer_speed(0);  // at once: as fast as the fastest
  StagedFight at_once(player(), fighter("Dorothy"), 12);
  EXPECT_DOUBLE_EQ(open(at_once).pace(), 4.0);

  UserPrefs::set_computer_speed(1);
  StagedFight slow(player(), fighter("Dorothy"), 12);
  CombatScreen& screen = open(slow);
  harness.tap("HoleCard0");
  harness.tap("PrimaryButton");
  harness.step();
  ASSERT_TRUE(screen.is_presenting());
  EXPECT_FALSE(answer_shown());
  // Counted once the player's draw is in the journal, so that any entry made by the next tap would
  // show.
  const std::size_t decisions = slow.flow().journal().entries.size();
  // The tap lands on Auto but is taken as a wish to hurry. If it reached the button the fight
  // would be played out, and the last check of this test rules that out.
  ASSERT_TRUE(harness.tap("AutoButton"));
  harness.step();
  EXPECT_FALSE(screen.is_busy());
  EXPECT_TRUE(answer_shown());
  EXPECT_EQ(slow.flow().journal().entries.size(), decisions) << "the tap only hurried the answer";
  EXPECT_FALSE(slow.fight().is_complete());
}

// At the showdown the computer's cards turn over, the loser's line shakes and the pip the
// hit took floats away.
TEST_F(CombatScreenTest, TheShowdownTurnsTheirCardsAndTheHitTakesAPipAway) {
  StagedFight staged(player(), fighter("Dorothy"), 9);
  Combat& fight = staged.fight();
  rig(fight, cards("Ah Ad"), cards("2c 7d"), cards("As 9c 4h Jd 3s"), Phase::POWERUP_WINDOW);
  open(staged);
  EXPECT_TRUE(view("OpponentCard0")->shows_back());
  harness.tap("PrimaryButton");
  // Only just past the pause, so that the first card already shows its face while the second is
  // still turning.
  harness.run_for(CombatScreen::AI_THINK_DELAY + 0.05);
  ASSERT_TRUE(fight.is_complete());
  ASSERT_EQ(fight.hit(), Combat::Hit::SHIELD);
  EXPECT_FALSE(view("OpponentCard0")->shows_back());
  EXPECT_LT(view("OpponentCard1")->scale().x, 1.0f) << "turning over, one after another";
  ASSERT_TRUE(harness.visible("HitPip"));
  EXPECT_EQ(harness.text("HitPip"), "−1 ⛊");
  // After its time the pip has to be gone from the tree and not merely invisible, and the loser's
  // line has to be back at its normal size.
  harness.run_for(CombatScreen::PIP_TIME + 0.2);
  EXPECT_EQ(harness.find("HitPip"), nullptr);
  EXPECT_FLOAT_EQ(harness.find("OpponentLine")->scale().x, 1.0f);
}

// While the player chooses, the screen names their best hand and the rules' chance of it
// winning the showdown; the setting hides both, and the computer's pause and the result
// show neither.
TEST_F(CombatScreenTest, TheHandIsNamedWithItsChanceWhileThePlayerChoosesUnlessTheSettingIsOff) {
  StagedFight staged(player(), fighter("Dorothy"), 5);
  Combat& fight = staged.fight();
  rig(fight, cards("Kh 7s 2c"), cards("9d 4c 3h"), cards("Kd 7c Qh"), Phase::DRAW_ONE);
  CombatScreen& screen = open(staged);
  // Works out the text from the fight as it stands at each call, so it serves before and after the
  // draw. The fight's own seed makes the chance come out the same as on the screen, and a chance
  // of 0.567 reads "57 %".
  const auto expected = [&] {
    const double chance = ShowdownOdds::of(fight, fight.attacker(), fight.seed()).chance;
    return format("Two Pair, kings and sevens · Win about %d %%", static_cast<int>(std::lround(100.0 * chance)));
  };
  EXPECT_EQ(screen.reading_text(), expected());
  EXPECT_TRUE(harness.visible("HandReading"));

  // Throws away the 2c, the one card outside the two pair, so the hand keeps its name while the
  // chance has to be worked out again.
  harness.tap("HoleCard2");
  harness.tap("PrimaryButton");
  EXPECT_EQ(screen.reading_text(), "") << "nothing is read while the computer's answer waits";
  settle();
  EXPECT_EQ(fight.community().size(), 4u);
  // Settles that there is a text at all before it is compared with the expected one.
  EXPECT_NE(screen.reading_text(), "");
  EXPECT_EQ(screen.reading_text(), expected()) << "read again for the new cards";

  // The reading and the plain label stand in for each other: one is hidden whenever the other is
  // shown.
  EXPECT_FALSE(harness.visible("HandLabel"));
  harness.tap("AutoButton");
  harness.step();
  ASSERT_TRUE(fight.is_complete());
  EXPECT_FALSE(harness.visible("HandReading"));
  EXPECT_TRUE(harness.visible("HandLabel"));

  UserPrefs::set_show_fight_odds(false);
  StagedFight unread(player(), fighter("Dorothy"), 5);
  open(unread);
  EXPECT_FALSE(harness.visible("HandReading"));
  EXPECT_EQ(harness.text("HandLabel"), "Your hand");
  // Put back on for the tests that come after. The checks in between do not leave the test when
  // they fail, so this line is reached either way.
  UserPrefs::set_show_fight_odds(true);
}

// The chart of hands opens over the fight at any moment and changes nothing in it.
TEST_F(CombatScreenTest, TheHandChartOpensOverTheFightAndClosesWithoutTouchingIt) {
  StagedFight staged(player(), fighter("Dorothy"), 5);
  open(staged);
  const std::size_t decisions = staged.flow().journal().entries.size();
  ASSERT_TRUE(harness.tap("HandChartButton"));
  ASSERT_TRUE(harness.visible("HandChartPanel"));
  // The chart runs from the strongest hand at index 0 to the weakest at index 8.
  EXPECT_EQ(harness.text("HandChartName0"), "Straight Flush");
  EXPECT_EQ(harness.text("HandChartName8"), "High Card");
  harness.tap("HandChartClose");
  harness.step();
  EXPECT_EQ(harness.find("HandChartPanel"), nullptr);
  EXPECT_EQ(staged.flow().journal().entries.size(), decisions);
  EXPECT_EQ(harness.text("PrimaryButton"), "Keep all");
}

// Two hands of one category: the breakdown says what settled it, in the rules' words.
TEST_F(CombatScreenTest, TheBreakdownOfATieOfCategoriesSaysWhatDecidedIt) {
  StagedFight staged(player(), fighter("Dorothy"), 9);
  Combat& fight = staged.fight();
  // The aces pair with the board for the player and the kings for the computer, so both lines read
  // "Pair" and the names alone do not explain the result.
  rig(fight, cards("Ah 5d"), cards("Kc 6d"), cards("As Ks 9c 4h 2d"), Phase::POWERUP_WINDOW);
  open(staged);
  harness.tap("PrimaryButton");
  settle();
  ASSERT_TRUE(fight.is_complete());
  ASSERT_EQ(harness.text("ResultYou"), "You: Pair");
  ASSERT_EQ(harness.text("ResultOpponent"), "Dor: Pair");
  ASSERT_TRUE(tap_link("ResultOpponent"));
  EXPECT_TRUE(harness.visible("BreakdownDecided"));
  // Without this an empty explanation on both sides would pass the comparison that follows.
  EXPECT_NE(HandComparison::of(fight), "");
  EXPECT_EQ(harness.text("BreakdownDecided"), HandComparison::of(fight));
}

// A fight of a real match played by taps is the match's own: every choice in its journal,
// so the match rebuilt from the journal stands exactly where the played one stands.
TEST_F(CombatScreenTest, AFightPlayedByTapsIsKeptInTheJournalAndReplaysToTheSameMatch) {
  testing::QuietLog quiet;
  // Loaded once, on first use, and kept for the life of the program, so the pointer handed to the
  // options stays valid.
  static const Roster roster = [] {
    Roster loaded;
    EXPECT_TRUE(loaded.load());
    return loaded;
  }();
  LiveMatch::Options options;
  options.roster = &roster;
  std::unique_ptr<LiveMatch> live;
  // Looks for a match that leads to a fight of the player's. A seed whose match ends first, or
  // where the script has no answer, is dropped and the next one tried, up to 19.
  for (std::uint64_t seed = 1; seed < 20 && live == nullptr; ++seed) {
    LiveMatch::Setup setup;
    setup.seed = seed;
    for (const std::string& id : MatchSimulator(roster).draw_lineup(2, seed)) {
      // The list is still empty when the first id is added, so the first seat gets false and the
      // second gets true.
      setup.seats.push_back({id, !setup.seats.empty()});
    }
    LiveMatch::Made made = LiveMatch::start(options, setup);
    ASSERT_NE(made.match, nullptr);
    MatchFlow& flow = made.match->flow();
    const testing::ScriptedPlayer script(seed);
    // At most 300 decisions for a seed, so that a match that drags on cannot hold up the test.
    for (int made_decisions = 0; made_decisions < 300; ++made_decisions) {
      // Runs the match up to the next decision of the player's. A fight or the end of the match
      // stops the loop before the script can answer, so the fight is left for the taps.
      flow.run_until_player();
      if (flow.next() == MatchFlow::Next::PLAYER_FIGHT || flow.next() == MatchFlow::Next::OVER) break;
      if (!script.decide(flow)) break;
    }
    // Moving the pointer does not move the match it owns, so the flow belongs to the same match
    // afterwards.
    if (flow.next() == MatchFlow::Next::PLAYER_FIGHT) live = std::move(made.match);
  }
  ASSERT_NE(live, nullptr) << "a seed whose match reaches a fight of the player's";
  MatchFlow& flow = live->flow();
  // The script has already filled the journal with the way to this fight, and only what comes
  // after is compared.
  const std::size_t before = flow.journal().entries.size();

  // The screen only reports that it is closed. Leaving the fight is up to whoever opened it, and
  // without this call the match would still have the fight pending.
  harness.open<CombatScreen>(flow).closed.connect([&] { flow.leave_fight(); });
  harness.step();
  harness.tap("HoleCard0");
  ASSERT_TRUE(harness.tap("PrimaryButton"));  // throw away one
  settle();
  ASSERT_TRUE(harness.tap("PrimaryButton"));  // keep all
  settle();
  ASSERT_TRUE(harness.tap("PrimaryButton"));  // call
  // Longer than settle(), since each card the computer plays at the call can take its own time on
  // the screen.
  harness.run_for(5.0);                        // the computer's cards, if it plays any
  ASSERT_EQ(harness.text("PrimaryButton"), "Continue");
  ASSERT_TRUE(harness.tap("PrimaryButton"));
  harness.step();
  EXPECT_EQ(harness.find("CombatScreen"), nullptr);
  EXPECT_EQ(live->state().pending_combat(), nullptr);

  using Kind = JournalEntry::Kind;
  std::vector<Kind> kinds;
  for (std::size_t i = before; i < flow.journal().entries.size(); ++i) kinds.push_back(flow.journal().entries[i].kind);
  // Two draws, the call and the leaving make four entries. The computer's answers have none of
  // their own, because the rebuilt match works them out again.
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::DRAW, Kind::DRAW, Kind::CALL, Kind::LEAVE_FIGHT}));
  const LiveMatch::Made rebuilt = LiveMatch::rebuild(options, flow.journal());
  ASSERT_NE(rebuilt.match, nullptr) << rebuilt.refusal;
  // The digest compares the state of the two matches, and next() compares what each of them waits
  // for.
  EXPECT_EQ(rebuilt.match->flow().digest(), flow.digest());
  EXPECT_EQ(rebuilt.match->flow().next(), flow.next());
}

}  // namespace
}  // namespace quillon
