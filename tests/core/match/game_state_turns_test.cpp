/*
 * Covers how a match starts and how turns pass: refused starts, twins seated from one entry,
 * skipping the fallen, counting rounds, and what happens as a turn opens and ends. The turn tests
 * place characters far apart, pass turns and listen to turn_began, whose order and round number
 * show who was chosen and when. Characters keep their index when one falls, so expected orders are
 * written as indices.
 */
#include <gtest/gtest.h>

#include "core/match/game_state.hpp"
#include "support/log_capture.hpp"
#include "support/match_setup.hpp"
#include "core/match/game_state_harness.hpp"

namespace quillon::testing {
namespace {

// The three stand on corners, 0 at (0, -3), 1 at (3, 0) and 2 at (-3, 3), each pair six tiles
// apart, so passing a few turns does not bring them into a fight.
constexpr const char* APART = R"(
      0  .  .  .
    .  .  .  .  .
   .  .  .  .  .  .
  .  .  .  .  .  .  1
   .  .  .  .  .  .
    .  .  .  .  .
      2  .  .  .
)";

TEST(GameStateStart, RefusedStartsLogTheirReasonAndBeginNothing) {
  struct Case {
    std::vector<GameState::Selection> selections;
    std::string error;
  };
  const std::vector<Case> cases{
      {{{"plain", true}}, "[ERROR] A match needs at least two characters"},
      {{{"plain", true}, {"nobody", true}}, "[ERROR] Unknown character id: nobody"},
  };
  for (const auto& c : cases) {
    TestRoster roster;
    GameState state;
    let_computer_decide(state);
    ASSERT_TRUE(roster.load_into(state));
    int turns = 0;
    state.turn_began.connect([&](const Character&) { ++turns; });
    // Capture begins after the roster has loaded, so the checked line comes from start_match.
    LogCapture log;
    EXPECT_FALSE(state.start_match(c.selections, 3));
    EXPECT_TRUE(log.contains(c.error)) << c.error;
    EXPECT_EQ(turns, 0);
    EXPECT_EQ(state.board().size(), 0);
  }

  GameState no_roster;
  let_computer_decide(no_roster);
  LogCapture log;
  EXPECT_FALSE(no_roster.load_roster("/nonexistent/roster.json"));
  EXPECT_TRUE(log.contains("[ERROR] Cannot open roster at /nonexistent/roster.json"));
}

TEST(GameStateStart, TwinEntryMakesTwoSistersSharingOneHandDeckAndRecord) {
  TestRoster roster;
  GameState state;
  let_computer_decide(state);
  ASSERT_TRUE(roster.load_into(state));
  std::vector<std::string> log_lines;
  state.log_message.connect([&](const std::string& text) { log_lines.push_back(text); });
  ASSERT_TRUE(state.start_match(seats({"plain", "gemini"}), 11));

  ASSERT_EQ(state.characters().size(), 3u);
  EXPECT_EQ(state.board().radius(), 5);
  // A hex board of radius 5 has 3 * 5 * 6 + 1 = 91 tiles. Two seats give three characters because
  // gemini fills two places.
  EXPECT_EQ(state.board().size(), 91);
  EXPECT_EQ(log_lines.front(), "Match begins: 3 characters on 91 tiles");
  Character& first = MatchSetup(state).character(1);
  Character& second = MatchSetup(state).character(2);
  EXPECT_EQ(first.twin_ordinal(), 0);
  EXPECT_EQ(second.twin_ordinal(), 1);
  EXPECT_EQ(first.twin_partner(), &second);
  EXPECT_EQ(second.twin_partner(), &first);
  // Addresses are compared, not contents: the sisters use the same objects, so a card spent by one
  // is gone for both.
  EXPECT_EQ(&first.hand(), &second.hand());
  EXPECT_EQ(&first.powerup_deck(), &second.powerup_deck());
  EXPECT_EQ(&first.spent(), &second.spent());
  for (const auto& character : state.characters()) {
    EXPECT_EQ(state.board().get_tile(character.coord())->occupant, character.player_index());
  }
  EXPECT_TRUE(match_is_consistent(state));
  EXPECT_EQ(state.living_sides().size(), 2u);
}

class GameStateTurns : public MatchTest {};

TEST_F(GameStateTurns, FallenMiddleCharacterIsSkippedAndRoundsCountAtPositionZero) {
  start({"plain", "other", "third"}, APART);
  knock_out(1);
  std::vector<int> order;
  std::vector<int> rounds;
  state.turn_began.connect([&](const Character& c) {
    order.push_back(c.player_index());
    rounds.push_back(state.round_number());
  });
  for (int i = 0; i < 4; ++i) pass_turn();
  // Plain's first turn began before the listener was connected. Other is skipped, so play goes 2,
  // 0, 2, 0, and the round rises each time play comes back to 0: from 1 to 2, then from 2 to 3.
  EXPECT_EQ(order, (std::vector<int>{2, 0, 2, 0}));
  EXPECT_EQ(rounds, (std::vector<int>{1, 2, 2, 3}));

  // With the first character out the round still turns over when play passes position 0.
  knock_out(0);
  order.clear();
  rounds.clear();
  // Bringing Other back takes the flag, some health and its index on the tile it stands on.
  MatchSetup::set_eliminated(at(1), false);
  MatchSetup::set_health(at(1), 4);
  tile(at(1).coord()).occupant = 1;
  pass_turn();  // the fallen first character's turn was running
  pass_turn();
  pass_turn();
  // Play goes from Plain's running turn to 1 and 2 in round 3, then past the fallen 0 to 1 again,
  // which makes it round 4.
  EXPECT_EQ(order, (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(rounds, (std::vector<int>{3, 3, 4}));
}

TEST_F(GameStateTurns, TwinPairPlaysInTheFirstSlotUntilSheFallsThenInTheSistersOwn) {
  start({"plain", "gemini"}, APART);
  std::vector<int> order;
  state.turn_began.connect([&](const Character& c) { order.push_back(c.player_index()); });
  pass_turn();  // plain
  ASSERT_EQ(state.active_character(), &at(1));
  EXPECT_EQ(state.current_index(), 1);
  ASSERT_TRUE(state.twin_ready_to_switch() == &at(2));
  pass_turn();  // the pair, once
  // One pass ends the turn for both sisters: index 2 gets no turn of her own.
  EXPECT_EQ(order, (std::vector<int>{1, 0}));
  EXPECT_EQ(state.round_number(), 2);

  knock_out(1);
  pass_turn();
  // With the first sister gone the pair's turn opens at index 2. There is nobody to switch to, yet
  // the side still counts as living.
  EXPECT_EQ(state.current_index(), 2);
  EXPECT_EQ(state.active_character(), &at(2));
  EXPECT_EQ(state.twin_ready_to_switch(), nullptr);
  EXPECT_EQ(state.living_sides().size(), 2u);
}

TEST_F(GameStateTurns, SwitchingTwinsKeepsEachSistersMovement) {
  start({"gemini", "plain"}, APART);
  // Indices: 0 and 1 the sisters, 2 plain. The picture puts the second sister at (3, 0).
  ASSERT_EQ(state.active_character(), &at(0));
  ASSERT_TRUE(state.move_active_to({0, -2}));
  // One step has cost two of the four points. Switching must neither pass this remainder to the
  // sister, who has her own 4, nor refill it, so switching back shows 2 again.
  EXPECT_DOUBLE_EQ(state.movement_left(), 2.0);
  ASSERT_TRUE(state.switch_twin());
  EXPECT_EQ(events.lines().back(), "active_twin_changed Gemini#1");
  EXPECT_EQ(state.active_character(), &at(1));
  EXPECT_DOUBLE_EQ(state.movement_left(), 4.0);
  ASSERT_TRUE(state.switch_twin());
  EXPECT_DOUBLE_EQ(state.movement_left(), 2.0);
  EXPECT_TRUE(state.moved_this_turn());
}

TEST_F(GameStateTurns, ACharacterThatCanMoveMustMoveBeforeEndingItsTurn) {
  start({"plain", "other", "third"}, APART);
  EXPECT_TRUE(state.must_still_move());
  EXPECT_FALSE(state.end_turn());
  EXPECT_TRUE(events.lines().empty());

  // Boxed in by walls on the rim: the turn may end without a move.
  const HexCoord corner = at(0).coord();
  // A corner has just three neighbours on the board; going through all directions walls them off
  // without working out which they are.
  for (int direction = 0; direction < Hex::SIDES; ++direction) {
    MatchSetup(state).board().set_shared_edge(corner, direction, Terrain::Kind::WALLS);
  }
  EXPECT_FALSE(state.must_still_move());
  EXPECT_TRUE(state.end_turn());
}

TEST_F(GameStateTurns, QuicksandHoldEndsTheTurnAtOnceAfterTheRingRestoresAShield) {
  start({"plain", "other", "third"}, APART);
  pass_turn();
  pass_turn();
  MatchSetup::set_held_turns(at(0), 1);
  MatchSetup::set_has_ring(at(0), true);
  MatchSetup::set_shields(at(0), 0);
  events.clear();
  pass_turn();  // third ends; plain opens held
  const std::vector<std::string> expected{
      "turn_ended Third#2",
      "log The ring restores a shield to Plain",
      "log Plain is held fast by quicksand",
      "turn_began Plain#0",
      "turn_ended Plain#0",
      "turn_began Other#1",
  };
  // Plain's turn opens in a fixed order: the ring's shield, the hold, turn_began, then turn_ended
  // at once, and play is already with Other. The first recorded line is left out because it comes
  // before Third's turn ends.
  EXPECT_EQ(std::vector<std::string>(events.lines().begin() + 1, events.lines().end()), expected);
  EXPECT_EQ(at(0).held_turns(), 0);
  EXPECT_EQ(at(0).shields(), 1);
}

TEST_F(GameStateTurns, HeldTwinLetsHerSisterOpenAndKeepsHerFullMovement) {
  start({"gemini", "plain"}, APART);
  pass_turn();
  MatchSetup::set_held_turns(at(0), 1);
  events.clear();
  pass_turn();  // plain ends; the pair opens
  EXPECT_TRUE(events.has("log One of Gemini is held fast by quicksand"));
  EXPECT_EQ(events.lines().back(), "turn_began Gemini#1");
  // The free sister opens the turn herself, so no switch is announced. The held one has used up
  // her hold by missing the opening and can be switched to in the same turn with all 4 points.
  EXPECT_TRUE(events.named("active_twin_changed").empty());
  EXPECT_EQ(state.active_character(), &at(1));
  EXPECT_EQ(at(0).held_turns(), 0);
  ASSERT_TRUE(state.switch_twin());
  EXPECT_DOUBLE_EQ(state.movement_left(), 4.0);
}

TEST_F(GameStateTurns, FordLastsUntilTheStartOfTheFordersOwnNextTurn) {
  start({"gemini", "plain"}, APART);
  // The second sister fords after a switch; the pair's next turn opens with the first.
  ASSERT_TRUE(state.switch_twin());
  at(1).receive_card("ford");
  ASSERT_TRUE(state.play_movement_powerup(at(1), "ford"));
  EXPECT_EQ(events.lines().back(), "log Gemini fords the river");
  EXPECT_TRUE(at(1).crosses_rivers_free());
  EXPECT_FALSE(state.play_movement_powerup(at(1), "ford"));  // already crosses rivers
  pass_turn();
  pass_turn();  // plain
  EXPECT_EQ(state.active_character(), &at(0));
  // The pair's turn has come round, but the other sister opened it, so this one's ford is still in
  // force.
  EXPECT_TRUE(at(1).crosses_rivers_free());

  // Plain fords and loses it when its own next turn opens.
  pass_turn();
  at(2).receive_card("ford");
  ASSERT_TRUE(state.play_movement_powerup(at(2), "ford"));
  pass_turn();
  EXPECT_TRUE(at(2).crosses_rivers_free());
  pass_turn();
  EXPECT_EQ(state.active_character(), &at(2));
  EXPECT_FALSE(at(2).crosses_rivers_free());
  EXPECT_FALSE(at(2).forded_this_turn());
}

TEST_F(GameStateTurns, EndOfTurnTrimsAnOverfullHandOneLogLineEach) {
  start({"plain", "other", "third"}, APART);
  MatchSetup::set_hand(at(0), {"a", "b", "c", "d", "e"});
  pass_turn();
  // Cards are dropped from the end of the hand until three are left: e, then d, both before
  // turn_ended.
  const int first = events.index_of("log Plain discards e");
  ASSERT_GE(first, 0);
  EXPECT_EQ(events.lines()[static_cast<std::size_t>(first) + 1], "log Plain discards d");
  EXPECT_EQ(events.lines()[static_cast<std::size_t>(first) + 2], "turn_ended Plain#0");
  EXPECT_EQ(at(0).hand(), (Character::CardList{"a", "b", "c"}));
}

}  // namespace
}  // namespace quillon::testing
