/*
 * Plays board powerup cards in small hand-drawn matches and checks what changes: hands, shields,
 * credits, fire on the board, movement left and the recorded events. A test starts from a picture,
 * puts the cards it needs straight into a hand, plays one through the match state and compares the
 * event lines in order. Refusals matter as much as successes, since a refused card has to stay in
 * the hand. Engage has its own call because it needs a target tile.
 */
#include <gtest/gtest.h>

#include "core/match/game_state.hpp"
#include "core/match/game_state_harness.hpp"
#include "support/match_setup.hpp"

namespace quillon::testing {
namespace {

class GameStatePowerups : public MatchTest {};

// Tiles are named (q, r) with the middle one at (0, 0). In the bottom row r is 3 and q runs from
// -3 to 0, so character 1 stands at (-3, 3) and character 2 at (-1, 3), with (-2, 3) free between
// them.
constexpr const char* FIELD = R"(
      .  .  .  .
    .  .  .  .  .
   .  .  .  .  .  .
  .  .  .  0  .  .  .
   .  .  .  .  .  .
    .  .  .  .  .
      1  .  2  .
)";

TEST_F(GameStatePowerups, SprintSecondWindAndRefusalsThatKeepTheCard) {
  start({"plain", "other", "third"}, FIELD);
  Character& plain = at(0);
  // The refusals below have different causes but share this hand, so a count of 4 afterwards
  // proves that none of them spent a card.
  MatchSetup::set_hand(plain, {"second_wind", "sprint", "engage", "mystery"});
  EXPECT_FALSE(state.play_movement_powerup(plain, "second_wind"));  // shields are full
  EXPECT_FALSE(state.play_movement_powerup(plain, "engage"));
  EXPECT_FALSE(state.play_movement_powerup(plain, "mystery"));
  EXPECT_FALSE(state.play_movement_powerup(plain, "ford") );        // not in hand
  EXPECT_EQ(plain.hand().size(), 4u);
  EXPECT_TRUE(events.lines().empty());

  MatchSetup::set_shields(plain, 1);
  ASSERT_TRUE(state.play_movement_powerup(plain, "second_wind"));
  EXPECT_EQ(plain.shields(), 2);
  ASSERT_TRUE(state.play_movement_powerup(plain, "sprint"));
  EXPECT_DOUBLE_EQ(state.movement_left(), 8.0);
  EXPECT_EQ(events.named("log"), (std::vector<std::string>{"log Plain catches a second wind", "log Plain sprints"}));
  EXPECT_EQ(plain.hand(), (Character::CardList{"engage", "mystery"}));
}

TEST_F(GameStatePowerups, MoneyGrabTakesATenthFromTheRichestRivalFirstInListOnTies) {
  start({"plain", "other", "third"}, FIELD);
  MatchSetup::set_hand(at(0), {"money_grab", "money_grab"});
  // A tenth is rounded down: 9 credits give 0.9, which is nothing, so the card is refused and
  // kept.
  MatchSetup::set_credits_found(at(1), 9);
  EXPECT_FALSE(state.play_movement_powerup(at(0), "money_grab"));
  EXPECT_EQ(at(0).hand().size(), 2u);

  MatchSetup::set_credits_found(at(1), 25);
  MatchSetup::set_credits_found(at(2), 25);
  // Both rivals hold 25 and the tie goes to the earlier in the list. A tenth of 25 is 2.5, rounded
  // down to 2, which leaves Other 23 and gives Plain 2.
  EXPECT_EQ(state.richest_rival(at(0)), &at(1));
  ASSERT_TRUE(state.play_movement_powerup(at(0), "money_grab"));
  EXPECT_EQ(at(1).credits_found(), 23);
  EXPECT_EQ(at(2).credits_found(), 25);
  EXPECT_EQ(at(0).credits_found(), 2);
  EXPECT_EQ(events.lines(), (std::vector<std::string>{"log Plain lifts 2 credit(s) from Other",
                                                       "loot_collected Plain#0 2 (0, 0)"}));
  // Third now has 25 against Other's 23, but it is out of the match and no longer counts as a
  // rival.
  knock_out(2);
  EXPECT_EQ(state.richest_rival(at(0)), &at(1));
}

TEST_F(GameStatePowerups, TrailblazerLightsTheTrailAndBurnsEveryoneButItsOwner) {
  start({"plain", "other", "third"}, FIELD);
  MatchSetup::set_hand(at(0), {"trailblazer"});
  // (0, 1) appears twice but burns once, so four trail entries light three tiles, listed in the
  // order of first visit.
  MatchSetup::set_trail(at(0), {{0, 1}, {0, 2}, {0, 1}, {0, 0}});
  MatchSetup(state).set_round_number(10);
  ASSERT_TRUE(state.play_movement_powerup(at(0), "trailblazer"));
  EXPECT_EQ(events.lines(), (std::vector<std::string>{
                                "log Plain leaves a trail of fire across 3 tile(s)",
                                "blaze_changed (0, 1)(0, 2)(0, 0)",
                                "board_powerup_played Plain#0 trailblazer",
                            }));
  EXPECT_TRUE(state.is_burning({0, 2}));

  // The owner walks through unharmed.
  events.clear();
  ASSERT_TRUE(state.move_active_to({0, 2}, {{0, 0}, {0, 1}, {0, 2}}));
  EXPECT_TRUE(events.named("blaze_burned").empty());
  EXPECT_EQ(at(0).shields(), 2);
  ASSERT_TRUE(state.end_turn());

  // Another loses a shield, and a point of health once the shields are gone.
  MatchSetup::set_shields(at(1), 1);
  // The tile keeps its own occupant index, so moving a character by hand means clearing the old
  // tile, setting the coordinate and marking the new tile; leaving one out makes board and
  // character disagree.
  tile(at(1).coord()).occupant = HexTile::NO_OCCUPANT;
  MatchSetup::set_coord(at(1), {-1, 2});
  tile(at(1).coord()).occupant = 1;
  events.clear();
  ASSERT_TRUE(state.move_active_to({0, 0}, {{-1, 2}, {0, 1}, {0, 0}}));
  EXPECT_EQ(events.named("blaze_burned"),
            (std::vector<std::string>{"blaze_burned Other#1 (0, 1)", "blaze_burned Other#1 (0, 0)"}));
  EXPECT_EQ(events.named("log Other walks into the blaze").size(), 2u);
  EXPECT_EQ(at(1).shields(), 0);
  EXPECT_EQ(at(1).health(), 3);

  // Lit in round 10: still burning through round 12, out as round 13 begins.
  std::vector<int> burning_at_round;
  // A round is stored as a positive number while (0, 2) burns and as a negative one when it does
  // not, so 12 in the list means alight in round 12 and a last entry of -13 means out in round 13.
  state.turn_began.connect([&](const Character&) {
    burning_at_round.push_back(state.is_burning({0, 2}) ? state.round_number() : -state.round_number());
  });
  ASSERT_TRUE(state.end_turn());
  while (state.round_number() < 13) pass_turn();
  EXPECT_NE(std::find(burning_at_round.begin(), burning_at_round.end(), 12), burning_at_round.end());
  EXPECT_EQ(burning_at_round.back(), -13);
  EXPECT_TRUE(state.burning_tiles().empty());
  EXPECT_EQ(events.named("blaze_changed").back(), "blaze_changed ");
}

TEST_F(GameStatePowerups, TrailblazerWithNothingLeftToBurnStillSpendsTheCard) {
  start({"plain", "other", "third"}, FIELD);
  MatchSetup::set_hand(at(0), {"trailblazer"});
  EXPECT_FALSE(state.play_movement_powerup(at(0), "trailblazer"));  // an empty trail
  // Neither tile is on a board of radius 3, but the trail is not empty, and that is enough for the
  // play to be accepted. No tile is lit, so the log line stands alone, without blaze_changed or
  // board_powerup_played.
  MatchSetup::set_trail(at(0), {{9, 9}, {8, 8}});                                     // tiles the collapse took
  ASSERT_TRUE(state.play_movement_powerup(at(0), "trailblazer"));
  EXPECT_EQ(events.lines(),
            (std::vector<std::string>{"log Plain strikes a light, but there is nothing left to burn"}));
  EXPECT_TRUE(at(0).hand().empty());
}

TEST_F(GameStatePowerups, BlazeThatKillsTheWalkerEndsTheWalkWithoutAFight) {
  start({"plain", "weak", "other"}, R"(
      .  .  .  .
    .  .  .  .  .
   .  .  .  .  .  .
  .  .  .  1  .  .  .
   .  .  .  .  .  .
    .  .  .  .  2
      0  .  .  .
)");
  MatchSetup::set_hand(at(0), {"trailblazer"});
  MatchSetup::set_trail(at(0), {{0, 1}});
  ASSERT_TRUE(state.play_movement_powerup(at(0), "trailblazer"));
  ASSERT_TRUE(state.move_active_to({-2, 3}));
  ASSERT_TRUE(state.end_turn());
  // Weak walks south into the blaze at (0, 1) towards Other's side and falls there.
  events.clear();
  // The route has two steps but ends after the first: one burn is fatal to Weak, so (1, 1), next
  // to Other at (1, 2), is not reached and no fight is waiting. The move is reported before the
  // burn, and the burn before the elimination.
  ASSERT_TRUE(state.move_active_to({1, 1}, {{0, 0}, {0, 1}, {1, 1}}));
  const std::vector<std::string> expected{
      "character_moved Weak#1 (0, 0)->(0, 1)",
      "log Weak walks into the blaze",
      "blaze_burned Weak#1 (0, 1) fatal",
      "character_eliminated Weak#1",
      "log Weak is out of the game",
  };
  EXPECT_EQ(events.lines(), expected);
  // The tile where a character falls turns into a gold mine and loses its occupant.
  EXPECT_EQ(tile({0, 1}).ability, TileAbility::GOLD_MINE);
  EXPECT_EQ(tile({0, 1}).occupant, HexTile::NO_OCCUPANT);
  EXPECT_FALSE(state.pending_combat());
}

TEST_F(GameStatePowerups, PuppetMasterStealsACardAndKeepsTheThiefsHandSize) {
  start({"plain", "other"}, R"(
      .  .  .  .
    .  .  .  .  .
   .  .  .  .  .  .
  .  .  .  0  .  .  .
   .  .  .  .  .  .
    .  .  .  .  .
      1  .  .  .
)");
  // Other holds nothing yet: there is nothing to steal.
  MatchSetup::set_hand(at(0), {"puppet_master", "sprint"});
  EXPECT_FALSE(state.can_puppet_master(at(0)));
  EXPECT_FALSE(state.play_movement_powerup(at(0), "puppet_master"));
  EXPECT_EQ(at(0).hand().size(), 2u);

  MatchSetup::set_hand(at(1), {"wild_card", "peek"});
  ASSERT_TRUE(state.can_puppet_master(at(0)));
  ASSERT_TRUE(state.play_movement_powerup(at(0), "puppet_master"));
  // Playing the card takes the hand from 2 to 1, and the stolen card is added at the end, so
  // sprint has moved up to first place.
  ASSERT_EQ(at(0).hand().size(), 2u);
  EXPECT_EQ(at(0).hand()[0], "sprint");
  const std::string stolen = at(0).hand()[1];
  EXPECT_EQ(at(1).hand().size(), 1u);
  const std::string title = stolen == "peek" ? "Peek" : "Wild Card";
  EXPECT_EQ(events.lines(), (std::vector<std::string>{"log Plain pulls a string — Other loses " + title}));
}

TEST_F(GameStatePowerups, PuppetMasterOnHerOwnSisterMovesTheCardToTheEndOfTheirHand) {
  start({"gemini", "plain"}, R"(
      .  .  .  .
    .  .  .  .  .
   .  .  .  .  .  .
  .  .  .  0  1  .  .
   .  .  .  .  .  .
    .  .  .  .  .
      .  .  .  2
)");
  MatchSetup::set_hand(at(0), {"peek", "puppet_master", "sever"});
  ASSERT_TRUE(state.play_movement_powerup(at(0), "puppet_master"));
  ASSERT_EQ(at(0).hand().size(), 2u);
  EXPECT_EQ(&at(0).hand(), &at(1).hand());
  EXPECT_TRUE(events.lines().front().starts_with("log Gemini pulls a string — Gemini loses "));
  // With puppet_master spent, the shared hand is peek, sever. Taking peek and adding it at the end
  // gives sever, peek; taking sever gives peek, sever again, so either order is right.
  const bool moved_peek = at(0).hand() == Character::CardList{"sever", "peek"};
  const bool moved_sever = at(0).hand() == Character::CardList{"peek", "sever"};
  EXPECT_TRUE(moved_peek || moved_sever);
}

TEST_F(GameStatePowerups, EngageJumpsAcrossTheBoardWithoutAFightAndEndsTheMovement) {
  start({"plain", "other", "third"}, FIELD);
  MatchSetup::set_hand(at(0), {"engage"});
  EXPECT_FALSE(state.play_engage(at(0), at(1).coord()));  // somebody stands there
  EXPECT_FALSE(state.play_engage(at(0), at(0).coord()));
  EXPECT_FALSE(state.play_engage(at(0), {7, 7}));
  EXPECT_FALSE(state.can_engage_to(at(0), {-3, 3}));
  EXPECT_TRUE(state.can_engage_to(at(0), {-2, 3}));
  ASSERT_TRUE(state.play_engage(at(0), {-2, 3}));  // right beside Other
  EXPECT_EQ(at(0).coord(), (HexCoord{-2, 3}));
  EXPECT_EQ(events.lines(), (std::vector<std::string>{"log Plain engages across the board",
                                                       "character_moved Plain#0 (0, 0)->(-2, 3)"}));
  // Landing beside Other leaves no fight waiting, and the movement drops to zero, so there is none
  // left to walk on with.
  EXPECT_DOUBLE_EQ(state.movement_left(), 0.0);
  EXPECT_FALSE(state.pending_combat());
  EXPECT_TRUE(at(0).hand().empty());
}

}  // namespace
}  // namespace quillon::testing
