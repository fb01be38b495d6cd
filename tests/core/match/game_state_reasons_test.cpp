/*
 * Pairs the calls that explain a refusal with the operations they explain, checking the exact
 * sentence and that the operation refuses as well. An empty sentence means the action is allowed.
 * The matches have two seats on a small board, and hands, credits and the finished flag are set
 * directly to bring about the refusals.
 */
#include <gtest/gtest.h>

#include "core/match/game_state.hpp"
#include "core/match/game_state_harness.hpp"
#include "support/match_setup.hpp"

namespace quillon::testing {
namespace {

// Character 0 stands at (-1, 0) and character 1 at (3, 0), four steps away in the same row.
constexpr const char* NEIGHBOURS = R"(
      .  .  .  .
    .  .  .  .  .
   .  .  .  .  .  .
  .  .  0  .  .  .  1
   .  .  .  .  .  .
    .  .  .  .  .
      .  .  .  .
)";

class GameStateReasons : public MatchTest {};

// Every refusal comes with its sentence, and the operation agrees with its twin.
TEST_F(GameStateReasons, EachRefusedBoardActionSaysWhyAndTheOperationAgrees) {
  start({"plain", "other"}, NEIGHBOURS, true);
  Character& me = at(0);
  EXPECT_EQ(state.why_not_end_turn(), "Move at least one tile before ending your turn.");
  EXPECT_FALSE(state.end_turn());
  EXPECT_EQ(state.why_not_move_to(me.coord()), "Already standing there.");
  EXPECT_FALSE(state.move_active_to(me.coord()));
  // This is Other's own tile, yet the sentence names the distance and not the occupant.
  EXPECT_EQ(state.why_not_move_to({3, 0}), "That tile is out of reach.");
  EXPECT_FALSE(state.move_active_to({3, 0}));
  EXPECT_EQ(state.why_not_switch_twin(), "No sister to switch to.");
  EXPECT_FALSE(state.switch_twin());
  EXPECT_EQ(state.why_not_discard_ring(me), "Not carrying the ring");
  EXPECT_FALSE(state.discard_ring(me));
  // The missing card is the reason given here: the same tile yields no objection further down,
  // once engage is in the hand.
  EXPECT_EQ(state.why_not_engage_to(me, {1, 0}), "Not in the hand");

  struct Case {
    Character::CardList hand;
    std::string card;
    std::string reason;
  };
  const std::vector<Case> cases{
      {{"wild"}, "wild", "Played during a fight, not here"},
      {{}, "sprint", "Not in the hand"},
      {{"money_grab"}, "money_grab", "Nobody is carrying credits yet"},
      {{"second_wind"}, "second_wind", "Shields are already full"},
      {{"puppet_master"}, "puppet_master", "Nobody within reach holds a card"},
      {{"sprint"}, "sprint", ""},
  };
  // A refused play leaves the match as it was and the hand is set anew each time, so the cases can
  // share one match. Sprint, the one that goes through, comes last.
  for (const auto& c : cases) {
    MatchSetup::set_hand(me, c.hand);
    const std::string reason = state.why_not_play_movement_powerup(me, c.card);
    EXPECT_EQ(reason, c.reason) << c.card;
    EXPECT_EQ(state.play_movement_powerup(me, c.card), reason.empty()) << c.card;
  }

  MatchSetup::set_credits_found(at(1), 9);  // a tenth of it rounds down to nothing
  MatchSetup::set_hand(me, {"money_grab"});
  EXPECT_EQ(state.why_not_play_movement_powerup(me, "money_grab"),
            "Nobody is carrying enough credits yet");
  MatchSetup::set_hand(me, {"engage"});
  EXPECT_EQ(state.why_not_engage_to(me, me.coord()), "Engage cannot reach that tile");
  EXPECT_FALSE(state.play_engage(me, me.coord()));
  EXPECT_EQ(state.why_not_engage_to(me, {1, 0}), "");
}

TEST_F(GameStateReasons, AFinishedMatchRefusesEverythingWithOneSentence) {
  start({"plain", "other"}, NEIGHBOURS, true);
  MatchSetup(state).set_finished(true);
  Character& me = at(0);
  // Plain has neither a sister nor the ring and would otherwise be told so; the end of the match
  // has to be checked before those particular reasons.
  MatchSetup::set_hand(me, {"sprint", "engage"});
  for (const std::string& reason :
       {state.why_not_end_turn(), state.why_not_move_to({1, 0}), state.why_not_switch_twin(),
        state.why_not_discard_ring(me), state.why_not_engage_to(me, {1, 0}),
        state.why_not_play_movement_powerup(me, "sprint")}) {
    EXPECT_EQ(reason, "The match is over.");
  }
}

// A character of another match at the same seat is not this match's: the reason says so
// and nothing is played.
TEST_F(GameStateReasons, ACharacterOfAnotherMatchIsRefused) {
  start({"plain", "other"}, NEIGHBOURS, true);
  GameState elsewhere;
  TestRoster roster;
  ASSERT_TRUE(roster.load_into(elsewhere));
  ASSERT_TRUE(elsewhere.start_match(seats({"plain", "other"}, true), 7));
  // Both matches seat the same ids, so the stranger has the same index as Plain and only its
  // identity tells them apart. Sprint is in both hands: a check by index alone would let it be
  // played, and the movement or one of the hand sizes would show it.
  Character& stranger = MatchSetup(elsewhere).character(0);
  MatchSetup::set_hand(stranger, {"sprint"});
  MatchSetup::set_hand(at(0), {"sprint"});
  const double movement = state.movement_left();

  EXPECT_EQ(state.why_not_play_movement_powerup(stranger, "sprint"), "Not a character of this match");
  EXPECT_EQ(state.why_not_discard_ring(stranger), "Not a character of this match");
  EXPECT_FALSE(state.play_movement_powerup(stranger, "sprint"));
  EXPECT_EQ(state.movement_left(), movement);
  EXPECT_EQ(at(0).hand().size(), 1u);
  EXPECT_EQ(stranger.hand().size(), 1u);
}

}  // namespace
}  // namespace quillon::testing
