#include "ai/ai_player.hpp"

#include <gtest/gtest.h>

#include "core/fight/combat.hpp"
#include "core/match/game_state.hpp"
#include "core/match/game_state_harness.hpp"
#include "support/match_setup.hpp"

namespace quillon::testing {
namespace {

// Radius 3; 0 on the left rim, 1 on the right rim, far beyond each other's reach.
constexpr const char* APART = R"(
      .  .  .  .
    .  .  .  .  .
   .  .  .  .  .  .
  0  .  .  .  .  .  1
   .  .  .  .  .  .
    .  .  .  .  .
      .  .  .  .
)";

// The same with a gold mine two steps from 0.
constexpr const char* MINE_NEAR = R"(
      .  .  .  .
    .  .  .  .  .
   .  .  .  .  .  .
  0  .  G  .  .  .  1
   .  .  .  .  .  .
    .  .  .  .  .
      .  .  .  .
)";

// 0 and 1 side by side.
constexpr const char* CLOSE = R"(
      .  .  .  .
    .  .  .  .  .
   .  .  .  .  .  .
  .  .  0  1  .  .  .
   .  .  .  .  .  .
    .  .  .  .  .
      .  .  .  .
)";

// The twins 0 and 1 on the left, a third character far off on the right.
constexpr const char* TWINS_APART = R"(
      .  .  .  .
    0  .  .  .  .
   .  .  .  .  .  .
  1  .  .  .  .  .  2
   .  .  .  .  .  .
    .  .  .  .  .
      .  .  .  .
)";

class AIPlayerTurn : public MatchTest {
 protected:
  // Where the given log line stands among the events, or -1.
  int log_index(const std::string& text) const { return events.index_of("log " + text); }
  int first_move_of(int index) const {
    const std::string prefix = "character_moved " + who(state.characters()[static_cast<std::size_t>(index)]);
    for (std::size_t i = 0; i < events.lines().size(); ++i) {
      if (events.lines()[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
    }
    return -1;
  }
  int count(const std::string& event) const { return static_cast<int>(events.named(event).size()); }

  AIPlayer ai{5};
};

TEST_F(AIPlayerTurn, MovesAtLeastOneTileThenEndsTheTurn) {
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    AIPlayer player(seed);
    start({"plain", "other"}, APART, false, seed);
    player.take_turn(state);
    // The second move may lead back home; the first always leaves it.
    EXPECT_GE(first_move_of(0), 0) << seed;
    EXPECT_EQ(count("turn_ended"), 1);
    EXPECT_EQ(state.active_character(), &at(1));
  }
}

TEST_F(AIPlayerTurn, FordsFirstWhenARiverBordersItsTile) {
  start({"plain", "other"}, APART);
  MatchSetup(state).board().set_shared_edge(at(0).coord(), Hex::NE, Terrain::Kind::RIVER);
  MatchSetup::set_hand(at(0), {"ford"});
  ai.take_turn(state);
  ASSERT_GE(log_index("Plain fords the river"), 0);
  EXPECT_LT(log_index("Plain fords the river"), first_move_of(0));
  EXPECT_TRUE(at(0).hand().empty());

  // Without a river beside it, or already crossing rivers, the card stays.
  start({"plain", "other"}, APART);
  MatchSetup::set_hand(at(0), {"ford"});
  ai.take_turn(state);
  EXPECT_EQ(at(0).hand(), (Character::CardList{"ford"}));
  start({"plain", "other"}, APART);
  MatchSetup(state).board().set_shared_edge(at(0).coord(), Hex::NE, Terrain::Kind::RIVER);
  MatchSetup::add_crossing(at(0), Crossing::RIVERS);
  MatchSetup::set_hand(at(0), {"ford"});
  ai.take_turn(state);
  EXPECT_EQ(at(0).hand(), (Character::CardList{"ford"}));
}

TEST_F(AIPlayerTurn, SprintsOnlyWhenNothingWorthReachingIsInReach) {
  start({"plain", "other"}, MINE_NEAR);
  MatchSetup::set_hand(at(0), {"sprint"});
  ai.take_turn(state);
  EXPECT_EQ(log_index("Plain sprints"), -1);
  EXPECT_TRUE(at(0).has_powerup("sprint"));

  // A full hand makes the mine worthless: the sprint is played before the move.
  start({"plain", "other"}, MINE_NEAR);
  MatchSetup::set_hand(at(0), {"sprint", "wild", "peek"});
  ai.take_turn(state);
  ASSERT_GE(log_index("Plain sprints"), 0);
  EXPECT_LT(log_index("Plain sprints"), first_move_of(0));
}

TEST_F(AIPlayerTurn, SecondWindOnlyBelowFullShields) {
  start({"plain", "other"}, APART);
  MatchSetup::set_hand(at(0), {"second_wind"});
  ai.take_turn(state);
  EXPECT_TRUE(at(0).has_powerup("second_wind"));

  start({"plain", "other"}, APART);
  MatchSetup::set_hand(at(0), {"second_wind"});
  MatchSetup::set_shields(at(0), 1);
  ai.take_turn(state);
  EXPECT_FALSE(at(0).has_powerup("second_wind"));
  EXPECT_EQ(at(0).shields(), 2);
}

TEST_F(AIPlayerTurn, TrailblazerNeedsFiveTrailTilesAndNoEnemyInRange) {
  struct Case {
    const char* picture;
    int trail;
    bool played;
  };
  const std::vector<Case> cases{{APART, 4, false}, {APART, 5, true}, {CLOSE, 10, false}};
  for (const auto& c : cases) {
    start({"plain", "other"}, c.picture);
    MatchSetup::set_hand(at(0), {"trailblazer"});
    MatchSetup::set_trail(at(0), std::vector<HexCoord>(static_cast<std::size_t>(c.trail), at(0).coord()));
    ai.take_turn(state);
    EXPECT_EQ(count("board_powerup_played"), c.played ? 1 : 0) << c.trail;
    EXPECT_EQ(at(0).has_powerup("trailblazer"), !c.played) << c.trail;
  }
}

TEST_F(AIPlayerTurn, TwinPairMovesBothSistersAndEndsTheTurnOnce) {
  start({"gemini", "plain"}, TWINS_APART);
  ai.take_turn(state);
  const int switched = events.index_of("active_twin_changed Gemini#1");
  ASSERT_GE(switched, 0);
  EXPECT_LT(first_move_of(0), switched);
  EXPECT_GT(first_move_of(1), switched);
  EXPECT_EQ(count("turn_ended"), 1);
  EXPECT_EQ(state.active_character(), &at(2));
}

TEST_F(AIPlayerTurn, DoesNothingOnceTheMatchIsOver) {
  start({"plain", "other"}, APART);
  MatchSetup(state).set_finished(true);
  ai.take_turn(state);
  EXPECT_TRUE(events.lines().empty());
}

TEST_F(AIPlayerTurn, StopsWithTheFightPendingWhenItAttacksThePlayer) {
  // The player is character 1; the computer, character 0, stands next to it.
  start({"plain", "other"}, CLOSE, false);
  at(1).set_steered_by_computer(false);
  ai.take_turn(state);
  ASSERT_TRUE(state.pending_combat());
  EXPECT_TRUE(state.pending_combat_needs_player());
  EXPECT_EQ(count("turn_ended"), 0);
  EXPECT_EQ(state.active_character(), &at(0));

  // Between computer characters the fight is settled inside the turn.
  start({"plain", "other"}, CLOSE);
  ai.take_turn(state);
  EXPECT_FALSE(state.pending_combat());
  EXPECT_EQ(count("combat_finished"), count("combat_started"));
  EXPECT_GE(count("combat_started"), 1);
}
}  // namespace
}  // namespace quillon::testing
