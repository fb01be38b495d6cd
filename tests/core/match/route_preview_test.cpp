/*
 * Checks that a route can be looked at before it is walked: the preview names the tiles that would
 * change the turn, where the walk would end and the fight it would start. The fixture builds a
 * straight route north across a hand-drawn board, and the tests compare the preview's effects,
 * sentences and flags with what the picture calls for. Looking must leave the match untouched, so
 * shields, health, positions and pending combat are read again afterwards, and one test then walks
 * the route to see the forecast come true.
 */
#include "core/match/route_preview.hpp"

#include <gtest/gtest.h>

#include "core/match/game_state.hpp"
#include "core/match/game_state_harness.hpp"
#include "core/match/turn_options.hpp"
#include "support/log_capture.hpp"

namespace quillon::testing {
namespace {

using Kind = RoutePreview::Effect::Kind;

class RoutePreviewTest : public MatchTest {
 protected:
  // The preview of the one route north from the mover's tile, given eight points to walk it.
  RoutePreview north(int steps) {
    // Set on each call so that the longest walk here is affordable: three steps at two points each
    // take 6 of the 8.
    MatchSetup(state).set_movement_left(8.0);
    // A route includes the tile the mover stands on, so a walk of two steps is a list of three
    // tiles.
    std::vector<HexCoord> route{at(0).coord()};
    for (int i = 0; i < steps; ++i) route.push_back(Hex::neighbor(route.back(), Hex::N));
    return TurnOptions(state).preview({route, state.board().path_cost(route, at(0))});
  }
  static std::vector<Kind> kinds(const RoutePreview& preview) {
    std::vector<Kind> found;
    for (const RoutePreview::Effect& effect : preview.effects()) found.push_back(effect.kind);
    return found;
  }
};

// Plain walks north from (0, 1); Other stands far off in the south-east.
TEST_F(RoutePreviewTest, EachTileThatChangesTheTurnIsNamedWithItsSentence) {
  // One walk and what its preview should say. The end is where the mover comes to rest, which may
  // lie before the last tile of the route. The hand is empty unless a case gives one.
  struct Case {
    const char* name;
    const char* picture;
    int steps;
    std::vector<Kind> kinds;
    std::vector<std::string> sentences;
    HexCoord end;
    bool ends_early;
    bool costs_turn;
    Character::CardList hand = {};
  };
  // From (0, 1) one step north is (0, 0), two are (0, -1) and three are (0, -2). Quicksand ends
  // the walk at (0, 0) whether it is passed or aimed for, while loot and the ring take effect in
  // passing and let the walk go on. A gold mine counts at the end of the walk but not on the way.
  // A teleport's end is NOWHERE because the tile is drawn at random.
  const std::vector<Case> cases{
      {"quicksand on the way", R"(
      .  .  .
    .  .  .  .
  .  .  Q  .  .
    .  .  0  .
      .  .  1
)", 2, {Kind::QUICKSAND}, {"Quicksand stops you here — you lose your next turn"}, {0, 0}, true, true},
      {"quicksand where it ends", R"(
      .  .  .
    .  .  .  .
  .  .  Q  .  .
    .  .  0  .
      .  .  1
)", 1, {Kind::QUICKSAND}, {"Quicksand stops you here — you lose your next turn"}, {0, 0}, true, true},
      {"loot in passing, a gold mine at the end", R"(
      G  .  .
    .  .  .  .
  .  .  L  .  .
    .  .  0  .
      .  .  1
)", 3, {Kind::LOOT, Kind::GOLD_MINE},
       {"Loot here — you pick up 1 credit(s)", "A gold mine here — you draw a powerup"}, {0, -2}, false, false},
      {"a gold mine with the hand full", R"(
      G  .  .
    .  .  .  .
  .  .  .  .  .
    .  .  0  .
      .  .  1
)", 3, {Kind::GOLD_MINE}, {"A gold mine here — but your hand is full, so you draw nothing"}, {0, -2}, false,
       false, {"wild", "wild", "wild"}},
      {"a gold mine in passing does nothing", R"(
      .  .  .
    .  .  .  .
  .  .  G  .  .
    .  .  0  .
      .  .  1
)", 2, {}, {}, {0, -1}, false, false},
      {"a teleport", R"(
      .  .  .
    .  .  .  .
  .  .  T  .  .
    .  .  0  .
      .  .  1
)", 2, {Kind::TELEPORT}, {"A teleport here sends you to a tile drawn at random — your walk ends there"},
       NOWHERE, true, false},
      {"the ring", R"(
      .  .  .
    .  .  .  .
  .  .  R  .  .
    .  .  0  .
      .  .  1
)", 2, {Kind::RING}, {"The ring lies here — you take it, and it weighs on your attack"}, {0, -1}, false,
       false},
      {"a sanctuary where it ends", R"(
      .  .  .
    .  s  .  .
  .  .  .  .  .
    .  .  0  .
      .  .  1
)", 2, {Kind::SANCTUARY}, {"A sanctuary here — no fight starts while you stand on it"}, {0, -1}, false,
       false},
  };
  for (const Case& c : cases) {
    start({"plain", "other"}, c.picture, true);
    // The deck is given cards so that the gold mine has something to draw and its sentence depends
    // on the hand.
    MatchSetup::set_deck(at(0), {"sprint", "ford"});
    MatchSetup::set_hand(at(0), c.hand);
    const RoutePreview preview = north(c.steps);
    ASSERT_TRUE(preview.walkable()) << c.name;
    EXPECT_EQ(kinds(preview), c.kinds) << c.name;
    EXPECT_EQ(preview.sentences(), c.sentences) << c.name;
    EXPECT_EQ(preview.end(), c.end) << c.name;
    EXPECT_EQ(preview.ends_turn_early(), c.ends_early) << c.name;
    EXPECT_EQ(preview.costs_next_turn(), c.costs_turn) << c.name;
    EXPECT_FALSE(preview.fight().has_value()) << c.name;
  }
}

constexpr const char* TRAIL = R"(
      .  .  .
    .  .  .  .
  .  .  .  .  .
    .  .  0  .
      .  .  1
)";

TEST_F(RoutePreviewTest, AnotherCharactersFireTrailBurnsAShieldThenHealthThenTakesTheWalkerOut) {
  struct Case {
    int shields;
    int health;
    std::string sentence;
    bool out;
  };
  const std::vector<Case> cases{
      {2, 4, "A fire trail burns you here — you lose a shield", false},
      {0, 4, "A fire trail burns you here — you lose a point of health", false},
      {0, 1, "A fire trail burns you here — it takes you out of the match", true},
  };
  for (const Case& c : cases) {
    start({"plain", "other"}, TRAIL, true);
    MatchSetup::set_trail(at(1), {{0, 0}});
    MatchSetup::set_hand(at(1), {"trailblazer"});
    // The trail just says which tiles can burn; playing the card lights them. Other can play it
    // although the turn is Plain's.
    ASSERT_TRUE(state.play_movement_powerup(at(1), "trailblazer"));
    MatchSetup::set_shields(at(0), c.shields);
    MatchSetup::set_health(at(0), c.health);
    const RoutePreview preview = north(2);
    ASSERT_EQ(kinds(preview), (std::vector<Kind>{Kind::FIRE})) << c.sentence;
    EXPECT_EQ(preview.effects().front().tile, (HexCoord{0, 0}));
    EXPECT_EQ(preview.effects().front().sentence, c.sentence);
    EXPECT_EQ(preview.knocks_out(), c.out) << c.sentence;
    // A walker taken out at (0, 0) goes no further, so both flags are set together; a burn that is
    // survived sets neither.
    EXPECT_EQ(preview.ends_turn_early(), c.out) << c.sentence;
    // Nobody is hurt by looking.
    EXPECT_EQ(at(0).shields(), c.shields);
    EXPECT_EQ(at(0).health(), c.health);
  }
  // A character's own fire spares it.
  start({"plain", "other"}, TRAIL, true);
  MatchSetup::set_trail(at(0), {{0, 0}});
  MatchSetup::set_hand(at(0), {"trailblazer"});
  ASSERT_TRUE(state.play_movement_powerup(at(0), "trailblazer"));
  EXPECT_TRUE(north(2).effects().empty());
}

// The fight a walk starts names the opponent as the fight would find it, and says when the
// ring is at stake.
TEST_F(RoutePreviewTest, TheFightAtTheEndNamesTheOpponentAndARingFight) {
  constexpr const char* BESIDE = R"(
      .  1  .
    .  .  .  .
  .  .  .  .  .
    .  .  0  .
      .  .  .
)";
  struct Case {
    bool opponent_ring;
    bool mover_ring;
    std::string sentence;
  };
  const std::vector<Case> cases{
      {false, false, "You must fight Other here — 3 health, 1 shield, attack 3"},
      {true, false, "You must fight Other for the ring here — 3 health, 1 shield, attack 3"},
      {false, true, "You must fight Other here, carrying the ring — 3 health, 1 shield, attack 3"},
  };
  for (const Case& c : cases) {
    start({"plain", "other"}, BESIDE, true);
    MatchSetup::set_health(at(1), 3);
    MatchSetup::set_shields(at(1), 1);
    MatchSetup::set_has_ring(at(1), c.opponent_ring);
    MatchSetup::set_has_ring(at(0), c.mover_ring);
    const RoutePreview preview = north(2);  // ends on (0, -1), beside Other at (1, -2)
    ASSERT_TRUE(preview.fight().has_value()) << c.sentence;
    const RoutePreview::Fight& fight = *preview.fight();
    EXPECT_EQ(fight.opponent, &at(1));
    EXPECT_EQ(fight.health, 3);
    EXPECT_EQ(fight.shields, 1);
    EXPECT_EQ(fight.attack, 3);
    // Either ring makes it a ring fight, but the sentences differ: the opponent's ring is fought
    // for, the mover's is carried in.
    EXPECT_EQ(fight.ring_fight(), c.opponent_ring || c.mover_ring);
    EXPECT_EQ(fight.sentence, c.sentence);
    EXPECT_EQ(preview.sentences().back(), c.sentence);
    // The deal as the fight gives it: a ring holder attacks with two cards and no swaps.
    EXPECT_EQ(fight.mine, c.mover_ring ? GameConfig::allowance_for(0) : GameConfig::allowance_for(3));
    // Other's deal stays the same in all three cases, even when it holds the ring itself.
    EXPECT_EQ(fight.theirs, GameConfig::allowance_for(3));
    // Enough to play it out ahead: the two as they stand where it is called.
    EXPECT_TRUE(fight.mover_attacks);
    EXPECT_EQ(fight.given.attacker, fight.mine);
    // Stops the test if either is empty, since the lines below read through both.
    ASSERT_TRUE(fight.mover_then && fight.opponent_then);
    EXPECT_EQ(fight.mover_then->coord(), (HexCoord{0, -1})) << "where the walk ends, not where it began";
    EXPECT_EQ(fight.opponent_then->health(), 3);
    EXPECT_EQ(fight.mover_then->has_ring(), c.mover_ring);
    ASSERT_TRUE(fight.defender_tile.has_value());
    EXPECT_EQ(fight.defender_tile->coord, at(1).coord());
    EXPECT_FALSE(state.pending_combat());
    EXPECT_FALSE(state.engagement_waiting());
  }
}

TEST_F(RoutePreviewTest, AMagnetAtTheEndNamesWhomItDragsIn) {
  start({"plain", "other", "weak"}, R"(
      .  .  .
    .  M  .  .
  .  .  .  .  1
    .  .  0  .
      2  .  .
)", true);
  // Weak at (-2, 2) and Other at (2, 0) are both three tiles from the magnet at (0, -1), so
  // distance does not decide between them.
  const RoutePreview preview = north(2);
  ASSERT_EQ(kinds(preview), (std::vector<Kind>{Kind::MAGNET}));
  // Weak has the least health and shields within four tiles.
  EXPECT_EQ(preview.effects().front().sentence, "A magnet here drags Weak to you — a fight you cannot decline");
  ASSERT_TRUE(preview.fight().has_value());
  EXPECT_EQ(preview.fight()->opponent, &at(2));
  EXPECT_EQ(at(2).coord(), (HexCoord{-2, 2}));  // still where it stood
}

// Looking changes nothing, writes nothing to the log, and tells what the walk then does.
TEST_F(RoutePreviewTest, APreviewLeavesTheMatchAsItWasAndTheWalkDoesWhatItSaid) {
  start({"plain", "other"}, R"(
      .  .  1
    .  .  .  .
  .  .  Q  .  .
    .  .  0  .
      .  .  .
)", true);
  // The north helper sets the movement to 8 as well. Setting it here first keeps that change from
  // looking like one made by the preview.
  MatchSetup(state).set_movement_left(8.0);
  const double left = state.movement_left();
  const HexCoord from = at(0).coord();
  LogCapture log;
  const RoutePreview preview = north(2);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_TRUE(events.lines().empty());
  EXPECT_EQ(at(0).coord(), from);
  EXPECT_EQ(state.movement_left(), left);
  EXPECT_EQ(at(0).held_turns(), 0);

  // The same route is now walked for real. It aims for (0, -1), but the quicksand at (0, 0) ends
  // it after one step, takes the remaining movement and leaves a hold of one turn, which shows
  // when Plain's next turn comes round.
  ASSERT_TRUE(state.move_active_to({0, -1}, {{0, 1}, {0, 0}, {0, -1}}));
  EXPECT_EQ(at(0).coord(), preview.end());
  EXPECT_EQ(state.movement_left(), 0.0);
  EXPECT_EQ(at(0).held_turns(), 1);
  EXPECT_FALSE(state.pending_combat());  // stopped short of Other
  ASSERT_TRUE(state.end_turn());
  skip_turn();  // Other's
  EXPECT_TRUE(events.has("log Plain is held fast by quicksand"));
}

TEST_F(RoutePreviewTest, ARouteTheMatchWouldRefuseIsNotWalkable) {
  start({"plain", "other"}, TRAIL, true);
  // The first route has no step at all. The second jumps from (0, 1) to (3, -3), which is neither
  // a neighbour nor on a board of radius 2.
  EXPECT_FALSE(TurnOptions(state).preview({{at(0).coord()}, 0.0}).walkable());
  EXPECT_FALSE(TurnOptions(state).preview({{at(0).coord(), {3, -3}}, 0.0}).walkable());
}

}  // namespace
}  // namespace quillon::testing
