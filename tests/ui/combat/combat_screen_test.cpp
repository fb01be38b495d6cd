#include "ui/combat/combat_screen.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "ai/computer_fight_chooser.hpp"
#include "core/fight/combat.hpp"
#include "core/fight/combat_rig.hpp"
#include "core/poker/card.hpp"
#include "core/poker/hand_evaluator.hpp"
#include "support/app_harness.hpp"
#include "support/effect_recorder.hpp"
#include "support/match_setup.hpp"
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
using Phase = Combat::Phase;

// The player's character; the computer's is made with fighter() as it is.
Character player(int attack = 3, const std::vector<std::string>& hand = {}, int shields = 2, int health = 4,
                 const std::string& signature = "") {
  return fighter("Ann", attack, hand, shields, health, signature, false);
}

class CombatScreenTest : public ::testing::Test {
 protected:
  CombatScreen& open(Combat& fight, const CombatSide& human) {
    auto& screen = harness.open<CombatScreen>(fight, human);
    screen.closed.connect([this] { ++closed; });
    harness.step();
    return screen;
  }
  CardView* view(const std::string& name) { return harness.find_as<CardView>(name); }
  std::size_t count_in(const std::string& row) {
    Node* node = harness.find(row);
    return node == nullptr ? 0 : node->children().size();
  }
  // Taps the link of a result line, wherever it lies in the line.
  bool tap_link(const std::string& label_name) {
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
  void settle() { harness.run_for(CombatScreen::AI_THINK_DELAY + 0.3); }

  AppHarness harness;
  int closed = 0;
};

TEST_F(CombatScreenTest, TheHeaderNamesTheAttackerAndTheInstructionThePlayersRole) {
  Character ann = player();
  Character dor = fighter("Dorothy");
  Combat attacking(ann, dor, nullptr, 5);
  open(attacking, attacking.attacker());
  EXPECT_EQ(harness.text("CombatHeader"), "Ann is attacking");
  EXPECT_EQ(harness.text("InstructionLine"), "Tap cards to swap — 2 swaps left this fight (attacking)");
  EXPECT_EQ(attacking.phase(), Phase::DRAW_ONE);
  EXPECT_EQ(attacking.community().size(), 3u);

  Character bea = player();
  Character cal = fighter("Calvin");
  Combat defending(cal, bea, nullptr, 5);
  open(defending, defending.defender());
  EXPECT_EQ(harness.text("CombatHeader"), "Cal is attacking");
  EXPECT_EQ(harness.text("InstructionLine"), "Tap cards to swap — 2 swaps left this fight (defending)");
  EXPECT_EQ(harness.text("OpponentLine"), "Cal   4♥ 2⛊   holds 3 cards, 2 draws left");
  EXPECT_EQ(harness.text("StatusLine"), "Ann   4♥   2⛊");
}

TEST_F(CombatScreenTest, OneSwapIsSingularAndTheLimitIsFlashed) {
  Character ann = player(1);  // two cards, one swap
  Character dor = fighter("Dorothy");
  Combat fight(ann, dor, nullptr, 5);
  CombatScreen& screen = open(fight, fight.attacker());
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
  Combat fight(ann, dor, nullptr, 5);
  CombatScreen& screen = open(fight, fight.attacker());
  EXPECT_EQ(harness.text("InstructionLine"), "No swaps left this fight");
  EXPECT_FALSE(view("HoleCard0")->selectable());
  harness.tap("HoleCard0");
  EXPECT_TRUE(screen.selected().empty());
  EXPECT_EQ(harness.text("PrimaryButton"), "Keep all");
}

TEST_F(CombatScreenTest, TheComputerSwapsAfterItsPauseAndPressesWaitMeanwhile) {
  Character ann = player();
  Character dor = fighter("Dorothy");
  Combat fight(ann, dor, nullptr, 12);
  CombatScreen& screen = open(fight, fight.attacker());
  harness.tap("HoleCard0");
  harness.tap("PrimaryButton");
  EXPECT_TRUE(screen.is_busy());
  EXPECT_EQ(ann.hand().size(), 0u);
  EXPECT_EQ(fight.attacker().draws_remaining, 1);  // the player's swap is made at once
  const auto lines = fight.log_lines().size();
  harness.tap("AutoButton");  // ignored while busy
  harness.run_for(CombatScreen::AI_THINK_DELAY - 0.1);
  EXPECT_EQ(fight.phase(), Phase::DRAW_ONE);
  EXPECT_EQ(fight.log_lines().size(), lines);
  harness.run_for(0.2);
  EXPECT_EQ(fight.phase(), Phase::DRAW_TWO);
  EXPECT_FALSE(screen.is_busy());
  EXPECT_EQ(fight.community().size(), 4u);
  EXPECT_EQ(harness.text("InstructionLine"), "Tap cards to swap — 1 swap left this fight (attacking)");
  // The turn card flips in; the three of the flop stay as they were.
  EXPECT_LT(view("CommunityCard3")->scale().x, 1.0f);
  EXPECT_FLOAT_EQ(view("CommunityCard0")->scale().x, 1.0f);
}

TEST_F(CombatScreenTest, TheFightIsHeardAsItIsPlayed) {
  testing::EffectRecorder sounds;
  Character ann = player(3, {"peek"});
  Character dor = fighter("Dorothy", 3, {"sever"}, 2, 4, "sever");
  Combat fight(ann, dor, nullptr, 12);
  // Nothing in the computer's hand goes with the board, so it swaps.
  rig(fight, cards("Ah Kd 3c"), cards("2c 7d 9h"), cards("As Qc 5h"), Phase::DRAW_ONE);
  int flourishes = 0;
  harness.tree().node_added.connect([&](Node& node) { flourishes += node.name() == "AbilityFlourish"; });
  open(fight, fight.attacker());
  settle();
  EXPECT_EQ(sounds.count(SoundEffect::CARD_DEALT), 3);
  EXPECT_EQ(sounds.count(SoundEffect::CARD_FLIPPED), 3) << "the flop";

  harness.tap("PowerupCard0");
  EXPECT_EQ(sounds.count(SoundEffect::POWERUP), 1);
  harness.run_for(4.0);
  harness.tap("HoleCard2");
  const int their_draws = fight.defender().draws_remaining;
  harness.tap("PrimaryButton");
  EXPECT_EQ(sounds.count(SoundEffect::SWAP), 1) << "the player's swap, at once";
  settle();
  EXPECT_EQ(sounds.count(SoundEffect::CARD_DEALT), 4) << "the replacement deals in";
  ASSERT_LT(fight.defender().draws_remaining, their_draws) << "a seed where the computer swaps";
  EXPECT_EQ(sounds.count(SoundEffect::SWAP), 2) << "and the computer's";
  EXPECT_EQ(sounds.count(SoundEffect::CARD_FLIPPED), 4) << "the turn";

  harness.tap("PrimaryButton");
  settle();
  flourishes = 0;
  harness.tap("PrimaryButton");
  harness.run_for(4.0);
  ASSERT_TRUE(fight.is_complete());
  ASSERT_GT(flourishes, 0) << "a fight in which the computer plays its card at the call";
  EXPECT_EQ(sounds.count(SoundEffect::POWERUP), 1 + flourishes);
  const std::vector<SoundEffect> blows{SoundEffect::HIT, SoundEffect::SHIELD_LOST, SoundEffect::KNOCK_OUT};
  ASSERT_EQ(fight.hit(), Combat::Hit::SHIELD);
  harness.run_for(1.0);
  for (const SoundEffect blow : blows) {
    EXPECT_EQ(sounds.count(blow), blow == SoundEffect::SHIELD_LOST ? 1 : 0) << "once, however often it redraws";
  }
}

TEST_F(CombatScreenTest, ACardThatDestroysAnOpponentCardShowsOneFewerAtOnce) {
  Character ann = player(3, {"disarm"});
  Character dor = fighter("Dorothy");
  Combat fight(ann, dor, nullptr, 5);
  open(fight, fight.attacker());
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
  Combat fight(ann, dor, nullptr, 5);
  rig(fight, cards("2c 7d 9h"), cards("Kh Kd"), cards("As 9c 4h"), Phase::DRAW_ONE);
  open(fight, fight.attacker());
  settle();
  harness.tap("PowerupCard0");
  ASSERT_EQ(fight.attacker().hole.size(), 4u);
  EXPECT_EQ(view("HoleCard3")->card_id(), fight.attacker().hole[3]);
  EXPECT_LT(view("HoleCard3")->opacity(), 1.0f);
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(view("HoleCard" + std::to_string(i))->opacity(), 1.0f) << i;
}

TEST_F(CombatScreenTest, AFoldInTheFirstDrawShowsEverythingAtOnce) {
  Character ann = player();
  Character dor = fighter("Dorothy");
  Combat fight(ann, dor, nullptr, 5);
  open(fight, fight.attacker());
  EXPECT_EQ(harness.text("FoldButton"), "Fold (take the hit)");
  EXPECT_EQ(harness.find("FoldButton")->tooltip(), "No powerup to discard, so conceding costs you the hit.");
  EXPECT_EQ(harness.text("AutoButton"), "Auto");
  EXPECT_EQ(harness.find("AutoButton")->tooltip(), "Let the engine play this hand for you");
  ASSERT_TRUE(harness.tap("FoldButton"));
  EXPECT_TRUE(fight.is_complete());
  for (int i = 0; i < 5; ++i) {
    CardView* slot = view("CommunityCard" + std::to_string(i));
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
  EXPECT_EQ(ann.shields(), 1);
}

TEST_F(CombatScreenTest, AFoldPaidWithACardSaysSoAndAFatalOneNamesTheEliminated) {
  Character ann = player(3, {"peek"});
  Character dor = fighter("Dorothy");
  Combat fight(ann, dor, nullptr, 5);
  open(fight, fight.attacker());
  EXPECT_EQ(harness.text("FoldButton"), "Fold (−1 card)");
  EXPECT_EQ(harness.find("FoldButton")->tooltip(), "Concede now and discard a powerup instead of taking the hit.");
  harness.tap("FoldButton");
  EXPECT_EQ(harness.text("ResultClosing"), "You folded, discarding a powerup to walk away clean");

  Character bea = player(3, {}, 0, 1);
  Character cal = fighter("Calvin");
  Combat fatal(bea, cal, nullptr, 5);
  open(fatal, fatal.attacker());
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
  Combat fight(ann, dor, nullptr, 31);
  open(fight, fight.attacker());
  ASSERT_TRUE(harness.tap("AutoButton"));
  EXPECT_TRUE(fight.is_complete());
  EXPECT_TRUE(harness.visible("ResultBox"));
  EXPECT_EQ(harness.text("PrimaryButton"), "Continue");
  EXPECT_EQ(harness.text("ResultHeadline"), fight.winner() == &fight.attacker() ? "You win" : "You lose");
  EXPECT_EQ(fight.folded_by(), nullptr);
}

TEST_F(CombatScreenTest, AutoPlaysThePlayersSideFirstEvenWhenItDefends) {
  Character dor = fighter("Dorothy", 4, {"peek"});
  Character ann = player(4, {"peek"});
  Combat fight(dor, ann, nullptr, 9);
  rig(fight, cards("2c 3d 4h 7h"), cards("2s 3h 4d 8c"), cards("As Kc Qh"), Phase::DRAW_ONE);
  open(fight, fight.defender());
  harness.tap("AutoButton");
  ASSERT_TRUE(fight.is_complete());
  const auto at = [&](const std::string& line) {
    const auto found = std::find(fight.log_lines().begin(), fight.log_lines().end(), line);
    EXPECT_NE(found, fight.log_lines().end()) << line;
    return found - fight.log_lines().begin();
  };
  EXPECT_LT(at("Ann draws 2"), at("Dorothy draws 2"));
  EXPECT_LT(at("Ann reads every card Dorothy is holding"), at("Dorothy reads every card Ann is holding"));
}

TEST_F(CombatScreenTest, TheComputerNeverFoldsAgainstThePlayer) {
  // Without shields, at its last point of health, holding a card and high card only: a
  // fight among computers would see it fold.
  for (const char* press : {"AutoButton", "PrimaryButton"}) {
    Character ann = player();
    Character dor = fighter("Dorothy", 3, {"peek"}, 0, 1);
    Combat fight(ann, dor, nullptr, 9);
    rig(fight, cards("Ah Ad"), cards("2c 7d"), cards("As 9c 4h Jd 3s"), Phase::POWERUP_WINDOW);
    ASSERT_TRUE(ComputerFightChooser().folds(fight, fight.defender()));
    open(fight, fight.attacker());
    harness.tap(press);
    settle();
    EXPECT_TRUE(fight.is_complete()) << press;
    EXPECT_EQ(fight.folded_by(), nullptr) << press;
    EXPECT_EQ(harness.text("ResultHeadline"), "You win") << press;
    EXPECT_EQ(harness.text("ResultClosing"), "Dorothy is eliminated") << press;
  }
}

TEST_F(CombatScreenTest, UnderAutoThePlayersHatterLapsesAndItsRecallIsPlayed) {
  Character ann = player(3, {"mad_hatter"});
  Character dor = fighter("Dorothy");
  Combat fight(ann, dor, nullptr, 9);
  // The hatter would gain the player a better hand; under "Auto" nobody takes it.
  rig(fight, cards("2c 7d"), cards("Ah Ad"), cards("As 9c 4h Jd 3s"), Phase::POWERUP_WINDOW);
  open(fight, fight.attacker());
  harness.tap("AutoButton");
  EXPECT_TRUE(testing::log_has(fight, "Ann reads every card Dorothy is holding"));
  for (const std::string& line : fight.log_lines()) EXPECT_EQ(line.find("swaps hands"), std::string::npos) << line;
  EXPECT_EQ(fight.winner(), &fight.defender());

  Character bea = player(3, {"total_recall"});
  Character cal = fighter("Calvin");
  Combat recall(bea, cal, nullptr, 9);
  rig(recall, cards("Kc Kd 9s"), cards("Ah Ad"), cards("As 9c 4h"), Phase::DRAW_ONE);
  open(recall, recall.attacker());
  harness.tap("HoleCard0");
  harness.tap("PrimaryButton");
  settle();
  ASSERT_EQ(recall.phase(), Phase::DRAW_TWO);
  harness.tap("AutoButton");
  EXPECT_TRUE(bea.hand().empty());
  EXPECT_TRUE(recall.attacker().has_played("total_recall"));
}

TEST_F(CombatScreenTest, ABurnAndTurnSettledAtTheShowdownFlipsInWithTheResult) {
  Character ann = player(3, {"burn_and_turn"});
  Character dor = fighter("Dorothy");
  Combat fight(ann, dor, nullptr, 9);
  rig(fight, cards("2c 7d"), cards("Ah Ad"), cards("As 9c 4h Jd 3s"), Phase::POWERUP_WINDOW);
  open(fight, fight.attacker());
  settle();
  const std::vector<int> before = fight.community();
  harness.tap("PowerupCard0");
  EXPECT_EQ(harness.text("MessageLine"), "Ann calls for a burn and a turn");
  EXPECT_FALSE(harness.visible("RootedChoicePanel"));  // a burn asks nothing
  harness.tap("PrimaryButton");
  harness.run_for(CombatScreen::AI_THINK_DELAY + 0.05);
  ASSERT_TRUE(fight.is_complete());
  EXPECT_TRUE(harness.visible("ResultBox"));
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
  const std::vector<Case> cases{{{}, "No powerups in hand — find a gold mine on the board"},
                                {{"sprint", "ford"}, "No powerups for a fight — find a gold mine on the board"}};
  for (const Case& c : cases) {
    Character ann = player(3, c.hand);
    Character dor = fighter("Dorothy");
    Combat fight(ann, dor, nullptr, 5);
    open(fight, fight.attacker());
    EXPECT_TRUE(harness.visible("PowerupNote"));
    EXPECT_EQ(harness.text("PowerupNote"), c.note);
    EXPECT_EQ(count_in("PowerupRow"), 0u);
  }

  Character ann = player(3, {"sprint", "mind_swap"}, 2, 4, "mind_swap");
  Character dor = fighter("Dorothy");
  Combat fight(ann, dor, nullptr, 5);
  rig(fight, cards("Ah Kd"), cards("2c 3d"), cards("As 9c 4h"), Phase::DRAW_ONE);
  open(fight, fight.attacker());
  EXPECT_EQ(count_in("PowerupRow"), 1u);  // the sprint is for the board
  EXPECT_FALSE(harness.visible("PowerupNote"));
  // Shown dimmed with the fight's own reason before it is tapped, and a tap only says why.
  auto* refused = harness.find_as<PowerupCardView>("PowerupCard0");
  ASSERT_NE(refused, nullptr);
  EXPECT_TRUE(refused->refused());
  EXPECT_EQ(refused->refusal(), "Mind Swap cannot be played right now");
  EXPECT_EQ(refused->tooltip(), "Mind Swap cannot be played right now");
  EXPECT_FLOAT_EQ(refused->opacity(), PowerupCardView::REFUSED_OPACITY);
  harness.tap("PowerupCard0");
  EXPECT_EQ(harness.text("MessageLine"), "Mind Swap cannot be played right now");
  EXPECT_EQ(ann.hand().size(), 2u);
  EXPECT_TRUE(fight.attacker().played.empty());
  EXPECT_TRUE(harness.find_as<Button>("FoldButton") != nullptr && !harness.find_as<Button>("FoldButton")->disabled());
}

// Each card of the row asks the fight: one it takes is shown plain, one it refuses dimmed.
TEST_F(CombatScreenTest, EachPowerupCardShowsWhetherTheFightTakesItNow) {
  Character ann = player(3, {"peek", "second_wind", "keep_your_chin_up"});
  Character dor = fighter("Dorothy");
  Combat fight(ann, dor, nullptr, 5);
  rig(fight, cards("Ah Kd"), cards("2c 3d"), cards("As 9c 4h"), Phase::DRAW_ONE);
  open(fight, fight.attacker());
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
  auto* second_look = harness.find_as<PowerupCardView>("PowerupCard0");
  ASSERT_NE(second_look, nullptr);
  EXPECT_EQ(second_look->card_id(), "second_wind");
  EXPECT_TRUE(second_look->refused());
}

TEST_F(CombatScreenTest, ASignatureCardWithATitleShowsItsFlourishOnce) {
  Character ann = fighter("Ann", 3, {"sever"}, 2, 4, "sever", false);
  MatchSetup::set_id(ann, "gallery_sample");  // a character with ability frames
  Character dor = fighter("Dorothy");
  Combat fight(ann, dor, nullptr, 5);
  int flourishes = 0;
  harness.tree().node_added.connect([&](Node& node) { flourishes += node.name() == "AbilityFlourish"; });
  CombatScreen& screen = open(fight, fight.attacker());
  harness.tap("PowerupCard0");
  EXPECT_TRUE(screen.is_busy());
  auto* shown = harness.find_as<AbilityFlourish>("AbilityFlourish");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->ability_id(), "sever");
  harness.tap("AutoButton");  // ignored while the flourish plays
  EXPECT_FALSE(fight.is_complete());
  harness.run_for(4.0);
  EXPECT_FALSE(screen.is_busy());
  EXPECT_EQ(harness.find("AbilityFlourish"), nullptr);
  EXPECT_EQ(flourishes, 1);
}

TEST_F(CombatScreenTest, TheDeadMansHandIsShownOnceWhenThePassiveFires) {
  Character ann = fighter("Ann", 3, {}, 2, 4, "dead_mans_hand", false);
  MatchSetup::set_id(ann, "gallery_sample");
  Character dor = fighter("Dorothy");
  Combat fight(ann, dor, nullptr, 5);
  rig(fight, cards("Ah 8d 3c"), cards("Kh Kd"), cards("As 9c 4h"), Phase::DRAW_ONE);
  FightSetup::apply_passive_wilds(fight, FightSetup::attacker(fight));
  ASSERT_EQ(fight.attacker().passive_wild, 2);
  int flourishes = 0;
  harness.tree().node_added.connect([&](Node& node) { flourishes += node.name() == "AbilityFlourish"; });
  CombatScreen& screen = open(fight, fight.attacker());
  harness.tap("PrimaryButton");
  ASSERT_NE(harness.find_as<AbilityFlourish>("AbilityFlourish"), nullptr);
  harness.run_for(4.0);
  EXPECT_EQ(fight.phase(), Phase::DRAW_TWO);
  harness.tap("PrimaryButton");
  harness.run_for(2.0);
  EXPECT_EQ(fight.phase(), Phase::POWERUP_WINDOW);
  EXPECT_FALSE(screen.is_busy());
  EXPECT_EQ(flourishes, 1);
}

// A wild card of any other making is not the passive: no flourish for an ordinary Wild Card.
TEST_F(CombatScreenTest, AnOrdinaryWildCardShowsNoDeadMansHand) {
  Character ann = fighter("Ann", 3, {"wild"}, 2, 4, "dead_mans_hand", false);
  MatchSetup::set_id(ann, "gallery_sample");
  Character dor = fighter("Dorothy");
  Combat fight(ann, dor, nullptr, 5);
  rig(fight, cards("Kh 9d 3c"), cards("Kc Kd"), cards("As 9c 4h"), Phase::DRAW_ONE);
  int flourishes = 0;
  harness.tree().node_added.connect([&](Node& node) { flourishes += node.name() == "AbilityFlourish"; });
  CombatScreen& screen = open(fight, fight.attacker());
  harness.tap("PowerupCard0");
  ASSERT_EQ(fight.attacker().wilds, (std::vector<int>{2}));
  EXPECT_EQ(fight.attacker().passive_wild, CombatSide::NONE);
  harness.run_for(1.0);
  harness.tap("PrimaryButton");
  harness.run_for(2.0);
  EXPECT_EQ(fight.phase(), Phase::DRAW_TWO);
  EXPECT_FALSE(screen.is_busy());
  EXPECT_EQ(flourishes, 0);
  EXPECT_FALSE(std::any_of(fight.log_lines().begin(), fight.log_lines().end(),
                           [](const std::string& line) { return line.rfind("Dead Man's Hand", 0) == 0; }));
}

TEST_F(CombatScreenTest, TheRootedPanelMarksWeakerCardsAndKeepsTheChosenOne) {
  // Four aces: whatever is dug up in place of one lowers the hand.
  Character ann = player(3, {"rooted"});
  Character dor = fighter("Dorothy");
  Combat fight(ann, dor, nullptr, 5);
  rig(fight, cards("As Ah"), cards("2c 3d"), cards("Ad Ac Kd"), Phase::DRAW_ONE);
  CombatScreen& screen = open(fight, fight.attacker());
  harness.tap("PowerupCard0");
  harness.run_for(3.0);  // its flourish, if the card has a picture
  ASSERT_TRUE(harness.visible("RootedChoicePanel"));
  EXPECT_TRUE(screen.is_busy());
  EXPECT_EQ(harness.text("ChoiceTitle"), "Dig three deep — keep one");
  EXPECT_EQ(harness.text("RootedNote"), "You must take one of these three. It replaces A♠ in your hand.");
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
  EXPECT_EQ(fight.attacker().hole, (std::vector<int>{dug[2], card("Ah")}));
  EXPECT_EQ(harness.text("MessageLine"), "You keep " + Card::to_display(dug[2]));
  EXPECT_EQ(view("HoleCard0")->card_id(), dug[2]);

  // With a straight flush on the board every dug card is worth the same: the first is best.
  Character bea = player(3, {"rooted"});
  Character cal = fighter("Calvin");
  Combat even(bea, cal, nullptr, 5);
  rig(even, cards("2c 3d"), cards("4c 5d"), cards("As Ks Qs Js Ts"), Phase::POWERUP_WINDOW);
  open(even, even.attacker());
  harness.tap("PowerupCard0");
  harness.run_for(3.0);  // its flourish, if the card has a picture
  EXPECT_EQ(harness.text("RootedChoice0Mark"), "best");
  EXPECT_FALSE(harness.visible("RootedChoice1Mark"));
  EXPECT_FALSE(harness.visible("RootedChoice2Mark"));
}

TEST_F(CombatScreenTest, ThePickpocketPanelGivesTheChosenCard) {
  Character ann = player(3, {"pickpocket"});
  Character dor = fighter("Dorothy");
  Combat fight(ann, dor, nullptr, 5);
  rig(fight, cards("Kh 4c 9d"), cards("2s 3s"), cards("Ad 7c Jd"), Phase::DRAW_ONE);
  open(fight, fight.attacker());
  harness.tap("PowerupCard0");
  harness.run_for(3.0);  // its flourish, if the card has a picture
  ASSERT_TRUE(harness.visible("PickpocketChoicePanel"));
  EXPECT_EQ(harness.text("ChoiceTitle"), "Pickpocket — which card do you give?");
  EXPECT_EQ(harness.text("PickpocketNote"),
            "You choose what you hand over. What you get back is one of theirs, at random.");
  EXPECT_EQ(harness.text("PickpocketChoice0Text"), "K♥");
  EXPECT_EQ(harness.text("PickpocketChoice1Text"), "4♣");
  EXPECT_EQ(harness.text("PickpocketChoice2Text"), "9♦");
  EXPECT_EQ(harness.text("PickpocketChoice1Mark"), "weakest");
  EXPECT_FALSE(harness.visible("PickpocketChoice0Mark"));
  harness.tap("PickpocketChoice0");
  EXPECT_FALSE(harness.visible("PickpocketChoicePanel"));
  EXPECT_EQ(harness.text("MessageLine"), "You hand over K♥");
  EXPECT_NE(std::find(fight.defender().hole.begin(), fight.defender().hole.end(), card("Kh")), fight.defender().hole.end());
  EXPECT_EQ(std::find(fight.attacker().hole.begin(), fight.attacker().hole.end(), card("Kh")), fight.attacker().hole.end());
}

TEST_F(CombatScreenTest, TheHandSwapPanelShowsTheirHandFirstAndDoesWhatIsChosen) {
  for (const bool take : {true, false}) {
    Character ann = player(3, {"mad_hatter"});
    Character dor = fighter("Dorothy");
    Combat fight(ann, dor, nullptr, 5);
    rig(fight, cards("2c 7d"), cards("Ah Ad"), cards("As 9c 4h"), Phase::DRAW_ONE);
    CombatScreen& screen = open(fight, fight.attacker());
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
    EXPECT_EQ(fight.attacker().hole, take ? cards("Ah Ad") : cards("2c 7d"));
  }
  EXPECT_EQ(HandSwapPanel::caption_for("You hold", {-1, {}, cards("Ah")}), "You hold these cards");
}

TEST_F(CombatScreenTest, ACounterpunchThatSavedThePlayerIsReported) {
  Character ann = player(3, {"counterpunch"});
  Character dor = fighter("Dorothy");
  Combat fight(ann, dor, nullptr, 9);
  rig(fight, cards("2h 3c"), cards("5s 9d"), cards("2c 5d 9h Js Kd"), Phase::POWERUP_WINDOW);
  open(fight, fight.attacker());
  harness.tap("PowerupCard0");
  harness.run_for(3.0);  // its flourish, if the card has a picture
  harness.tap("PrimaryButton");
  settle();
  ASSERT_TRUE(fight.is_complete());
  EXPECT_EQ(harness.text("ResultHeadline"), "You lose");
  EXPECT_EQ(harness.text("ResultClosing"), "Counterpunch — no damage dealt");
  EXPECT_EQ(ann.shields(), 2);
  EXPECT_EQ(harness.text("OpponentLine"), "Dor   4♥ 2⛊   Two Pair");
}

TEST_F(CombatScreenTest, TheHandLinksOpenTheBreakdownAndContinueClosesOnce) {
  Character ann = player();
  Character dor = fighter("Dorothy");
  Combat fight(ann, dor, nullptr, 9);
  rig(fight, cards("Ah Ad"), cards("2c 7d"), cards("As 9c 4h Jd 3s"), Phase::POWERUP_WINDOW);
  open(fight, fight.attacker());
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
  harness.tap("PrimaryButton");  // under the panel: nothing happens
  EXPECT_EQ(closed, 0);
  harness.tap("BackButton");
  EXPECT_EQ(harness.find("HandBreakdownPanel"), nullptr);

  ASSERT_TRUE(tap_link("ResultOpponent"));
  EXPECT_EQ(harness.text("BreakdownHeading"), "Dor's hand");
  EXPECT_EQ(harness.text("BreakdownTitle"), "High Card");
  harness.tap("BackButton");

  harness.tap("PrimaryButton");
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(harness.find("CombatScreen"), nullptr);
}

TEST(CombatScreenLayout, ALandscapeWindowKeepsTheColumnCentredAndTheBarAtTheBottom) {
  AppHarness wide(1280, 720);
  Character ann = player(3, {"peek"});
  Character dor = fighter("Dorothy");
  Combat fight(ann, dor, nullptr, 5);
  wide.open<CombatScreen>(fight, fight.attacker());
  wide.step();
  const Vec2 window = wide.tree().size();
  ASSERT_GT(window.x, window.y);
  const Rect bar = wide.find("ActionBar")->global_rect();
  EXPECT_FLOAT_EQ(bar.position.y + bar.size.y, window.y);
  const Rect primary = wide.find("PrimaryButton")->global_rect();
  EXPECT_NEAR(primary.centre().x, window.x * 0.5f, 1.0f);
  EXPECT_LE(primary.size.x, CombatScreen::COLUMN_WIDTH + 1.0f);
  const Rect hole = wide.find("HoleCards")->global_rect();
  EXPECT_NEAR(hole.centre().x, window.x * 0.5f, 1.0f);
  // Everything of the fight is in reach above the bar, and works.
  EXPECT_LE(wide.find("PowerupCard0")->global_rect().position.y + wide.find("PowerupCard0")->global_rect().size.y,
            bar.position.y);
  wide.tap("HoleCard0");
  EXPECT_TRUE(wide.find_as<CardView>("HoleCard0")->selected());
  wide.tap("FoldButton");
  EXPECT_TRUE(fight.is_complete());
  wide.step();
  EXPECT_FLOAT_EQ(wide.find("ActionBar")->global_rect().size.y,
                  wide.find("PrimaryButton")->global_rect().size.y + 40.0f);
}

// One whole fight by taps, then the same fight through the fight's own operations in the
// order the screen makes them; both must end alike to the last log line.
TEST_F(CombatScreenTest, AFightPlayedByTapsEndsLikeTheSameFightDrivenDirectly) {
  for (const std::uint64_t seed : {3u, 8u, 21u, 40u}) {
    SCOPED_TRACE(seed);
    auto make_player = [] { return player(3, {"rooted", "peek"}); };
    auto make_rival = [] { return fighter("Dorothy", 3, {"disarm", "second_wind"}, 1, 3); };

    Character ann = make_player();
    Character dor = make_rival();
    Combat tapped(ann, dor, nullptr, seed);
    open(tapped, tapped.attacker());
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
    closed = 0;

    Character bea = make_player();
    Character cal = make_rival();
    Combat direct(bea, cal, nullptr, seed);
    ComputerFightChooser computer;
    direct.advance();
    direct.advance();
    direct.submit_discards(direct.attacker(), {0});
    computer.swap(direct, direct.defender());
    direct.advance();
    direct.advance();
    ASSERT_NE(direct.play_powerup(direct.attacker(), "rooted"), "");
    ASSERT_TRUE(direct.choose_rooted(direct.attacker(), 1));
    computer.swap(direct, direct.defender());
    direct.advance();
    direct.advance();
    computer.play_powerups(direct, direct.defender());
    direct.advance();
    direct.advance();

    EXPECT_EQ(tapped.log_lines(), direct.log_lines());
    EXPECT_EQ(tapped.winner() == &tapped.attacker(), direct.winner() == &direct.attacker());
    EXPECT_EQ(tapped.was_fatal(), direct.was_fatal());
    EXPECT_EQ(tapped.damage_prevented(), direct.damage_prevented());
    EXPECT_EQ(std::make_pair(ann.health(), ann.shields()), std::make_pair(bea.health(), bea.shields()));
    EXPECT_EQ(std::make_pair(dor.health(), dor.shields()), std::make_pair(cal.health(), cal.shields()));
    EXPECT_EQ(ann.hand(), bea.hand());
    EXPECT_EQ(dor.hand(), cal.hand());
  }
}

}  // namespace
}  // namespace quillon
