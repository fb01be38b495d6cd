/*
 * Checks what a move costs, which route it takes and what the tiles along it do to the walker.
 * Most tests draw a small board, make one move with the first character and compare the recorded
 * events with the position and movement left. The pictures use two-part coordinates with (0, 0) at
 * the centre and north as (0, -1). A plain step costs 2 and a road step 1, and a turn here opens
 * with 4 movement, so tests with longer walks raise the budget first. The route cases and the
 * boost cases build a separate state for each case.
 */
#include <gtest/gtest.h>

#include "core/match/game_state.hpp"
#include "core/match/game_state_harness.hpp"

namespace quillon::testing {
namespace {

class GameStateMovement : public MatchTest {};

// Five rows, from -2 at the top to 2 at the bottom: character 0 stands on (0, 0) and character 1
// on (-2, 2).
constexpr const char* OPEN_FIELD = R"(
     .  .  .
   .  .  .  .
 .  .  0  .  .
   .  .  .  .
     1  .  .
)";

TEST_F(GameStateMovement, RefusedMovesChangeNothing) {
  start({"plain", "other"}, OPEN_FIELD);
  // The road lies on the edge between (0, 0) and (0, -1), so that step costs 1. With 1 movement
  // left, the plain step to (1, 0) at 2 is out of reach.
  MatchSetup(state).board().set_shared_edge({0, 0}, Hex::N, Terrain::Kind::ROAD);
  EXPECT_FALSE(state.move_active_to({0, 0}));  // its own tile
  EXPECT_FALSE(state.move_active_to({5, 5}));  // off the board
  MatchSetup(state).set_movement_left(1.0);                   // only the road tile is in reach
  EXPECT_FALSE(state.move_active_to({1, 0}));
  EXPECT_TRUE(events.lines().empty());
  EXPECT_DOUBLE_EQ(state.movement_left(), 1.0);
  EXPECT_EQ(at(0).coord(), (HexCoord{0, 0}));
  EXPECT_FALSE(state.moved_this_turn());
}

TEST(GameStateRoutes, UnusableViaRoutesAreIgnoredAndAUsableOneIsPaidExactly) {
  const std::vector<HexCoord> cheapest{{0, 0}, {0, -1}, {1, -2}};  // road then grass: 3
  struct Case {
    std::vector<HexCoord> via;
    std::vector<HexCoord> walked;
    double left;
  };
  // An unusable route is not an error: the move still succeeds along the cheapest path, leaving 4
  // - 3 = 1. The fourth case has four plain steps for 8, more than the budget of 4; the last has
  // two for 4 and is walked as given, though a cheaper path exists.
  const std::vector<Case> cases{
      {{}, cheapest, 1.0},
      {{{1, -1}, {1, -2}}, cheapest, 1.0},                                 // not from the mover
      {{{0, 0}, {1, -1}}, cheapest, 1.0},                                  // not to the target
      {{{0, 0}, {-1, 0}, {-1, -1}, {0, -2}, {1, -2}}, cheapest, 1.0},      // costs 8
      {{{0, 0}, {1, -1}, {1, -2}}, {{0, 0}, {1, -1}, {1, -2}}, 0.0},       // usable, costs 4
  };
  for (const auto& c : cases) {
    TestRoster roster;
    GameState state;
    let_computer_decide(state);
    ASSERT_TRUE(roster.load_into(state));
    ASSERT_TRUE(state.start_match(seats({"plain", "other"}), 5));
    MatchSetup(state).install_picture(OPEN_FIELD);
    MatchSetup(state).board().set_shared_edge({0, 0}, Hex::N, Terrain::Kind::ROAD);
    // Starts with the mover's own tile and gains one tile for each step event, which gives it the
    // same shape as a via route.
    std::vector<HexCoord> walked{state.characters()[0].coord()};
    state.character_moved.connect([&](const Character&, HexCoord, HexCoord to) { walked.push_back(to); });
    ASSERT_TRUE(state.move_active_to({1, -2}, c.via));
    EXPECT_EQ(walked, c.walked) << coords(c.via);
    EXPECT_DOUBLE_EQ(state.movement_left(), c.left) << coords(c.via);
  }
}

// Loot, gold mine and magnet lie in one column at (0, -1), (0, 0) and (0, 1), with the walker
// below them at (0, 2). Character 1 at (2, -2) stays two tiles away from the column, so these
// walks start no fight with it.
constexpr const char* COLUMN = R"(
     .  .  1
   .  L  .  .
 .  .  G  .  .
   .  .  M  .
     .  .  0
)";

TEST_F(GameStateMovement, LootFiresInPassingWhileGoldMineAndMagnetWaitForALanding) {
  start({"plain", "other"}, COLUMN);
  // Four plain steps at 2 each use up exactly 8. The walk ends on the bare tile (0, -2), so
  // whatever fires must have fired in passing.
  MatchSetup(state).set_movement_left(8.0);
  ASSERT_TRUE(state.move_active_to({0, -2}, {{0, 2}, {0, 1}, {0, 0}, {0, -1}, {0, -2}}));
  EXPECT_EQ(events.named("ability_triggered"),
            (std::vector<std::string>{"ability_triggered Plain#0 loot (0, -1)"}));
  EXPECT_TRUE(events.has("log Plain picks up 1 credit(s)"));
  EXPECT_TRUE(events.has("loot_collected Plain#0 1 (0, -1)"));
  EXPECT_EQ(at(0).credits_found(), 1);
  EXPECT_FALSE(tile({0, -1}).has_ability());
  EXPECT_EQ(tile({0, 0}).ability, TileAbility::GOLD_MINE);
  EXPECT_EQ(tile({0, 1}).ability, TileAbility::MAGNET);
}

TEST_F(GameStateMovement, LandingOnAGoldMineWithRoomDrawsFromTheDeck) {
  start({"plain", "other"}, COLUMN);
  // A deck of one card leaves the draw no choice, so the card can be named.
  MatchSetup::set_deck(at(0), {"sprint"});
  ASSERT_TRUE(state.move_active_to({0, 0}, {{0, 2}, {0, 1}, {0, 0}}));
  EXPECT_TRUE(events.has("log Plain draws sprint at the gold mine"));
  EXPECT_TRUE(events.has("powerup_drawn Plain#0 'sprint'"));
  EXPECT_EQ(at(0).hand(), (Character::CardList{"sprint"}));
  EXPECT_TRUE(at(0).powerup_deck().empty());
}

TEST_F(GameStateMovement, QuicksandMidRouteStopsTheWalkAndKeepsThePrice) {
  start({"plain", "other"}, R"(
     .  .  1
   .  .  .  .
 .  .  .  .  .
   .  .  Q  .
     .  .  0
)");
  // Straight north through (0, 1) is the only two-step path, so the walk has to cross the
  // quicksand. Both steps are paid for, 4 in all, although only the first is walked; that is why
  // nothing is left.
  ASSERT_TRUE(state.move_active_to({0, 0}));
  EXPECT_EQ(at(0).coord(), (HexCoord{0, 1}));
  EXPECT_EQ(events.named("character_moved").size(), 1u);
  EXPECT_TRUE(events.has("log Plain is caught in quicksand and stops there"));
  EXPECT_DOUBLE_EQ(state.movement_left(), 0.0);
  EXPECT_EQ(at(0).held_turns(), 1);
  EXPECT_EQ(tile({0, 1}).ability, TileAbility::QUICKSAND);
}

TEST_F(GameStateMovement, TeleportMidRouteEndsTheWalkAtItsDestination) {
  // Every tile but one is a teleport or taken, so the destination is (0, 1), beside Other.
  start({"plain", "other"}, R"(
   0  T
 T  T  T
   1  .
)");
  // The target is two steps away and both tiles between are teleports, so the first step already
  // fires one. The single ability event shows that the walk does not go on to the target, itself a
  // teleport.
  ASSERT_TRUE(state.move_active_to({1, 0}));
  EXPECT_EQ(at(0).coord(), (HexCoord{0, 1}));
  EXPECT_TRUE(events.has("log Plain is teleported to (0, 1)"));
  EXPECT_DOUBLE_EQ(state.movement_left(), 0.0);
  EXPECT_EQ(events.named("ability_triggered").size(), 1u);
  EXPECT_TRUE(events.has("combat_started Plain#0 vs Other#1"));
}

TEST_F(GameStateMovement, GoldMineWithAFullHandDrawsNothingAndStillReopensElsewhere) {
  start({"plain", "other"}, COLUMN);
  // Only the number of cards matters here: three fill the hand.
  MatchSetup::set_hand(at(0), {"a", "b", "c"});
  MatchSetup::set_deck(at(0), {"sprint"});
  ASSERT_TRUE(state.move_active_to({0, 0}, {{0, 2}, {0, 1}, {0, 0}}));
  const std::vector<std::string> expected{
      "ability_triggered Plain#0 gold_mine (0, 0)",
      "log Plain finds nothing — hand is full",
      "powerup_drawn Plain#0 ''",
      "gold_mine_closed (0, 0)",
  };
  // The four lines must follow one another directly. index_of gives -1 for a missing line, so the
  // assertion keeps the iterators below from starting before the list.
  const int first = events.index_of(expected.front());
  ASSERT_GE(first, 0);
  EXPECT_EQ(std::vector<std::string>(events.lines().begin() + first,
                                     events.lines().begin() + first + 4),
            expected);
  EXPECT_FALSE(tile({0, 0}).has_ability());
  // With two characters a round is two turns, so this ends only the first half of round 1 and the
  // new mine is not due yet.
  ASSERT_TRUE(state.end_turn());
  EXPECT_TRUE(events.named("gold_mine_opened").empty());
  pass_turn();  // Other; round 2 begins
  const auto opened = events.named("gold_mine_opened");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(opened[0], "gold_mine_opened (0, 0)");
  EXPECT_TRUE(events.has("log A new gold mine opens"));
}

TEST_F(GameStateMovement, LootComesBackTwoRoundsLaterElsewhereButNotOnceTheBoardCloses) {
  start({"plain", "other"}, COLUMN);
  MatchSetup(state).set_round_number(7);
  // Three plain steps cost 6, more than the usual 4 of a turn.
  MatchSetup(state).set_movement_left(6.0);
  ASSERT_TRUE(state.move_active_to({0, -1}, {{0, 2}, {0, 1}, {0, 0}, {0, -1}}));
  ASSERT_TRUE(state.end_turn());
  pass_turn();  // round 8 begins
  EXPECT_TRUE(events.named("loot_appeared").empty());
  pass_turn();
  pass_turn();  // round 9 begins
  const auto appeared = events.named("loot_appeared");
  ASSERT_EQ(appeared.size(), 1u);
  EXPECT_NE(appeared[0], "loot_appeared (0, -1)");

  // Taken in round 23: round 25 begins before it is due, and it is dropped with one line.
  TestRoster roster;
  // A second match with a recorder of its own, so the loot that came back above cannot be mistaken
  // for loot in this one.
  GameState late;
  let_computer_decide(late);
  ASSERT_TRUE(roster.load_into(late));
  ASSERT_TRUE(late.start_match(seats({"plain", "other"}), 9));
  MatchSetup(late).install_picture(COLUMN);
  EventRecorder late_events(late);
  MatchSetup(late).set_round_number(23);
  MatchSetup(late).set_movement_left(6.0);
  ASSERT_TRUE(late.move_active_to({0, -1}, {{0, 2}, {0, 1}, {0, 0}, {0, -1}}));
  ASSERT_TRUE(late.end_turn());
  // Runs past the start of round 25, when the loot would have been due. Each mover takes the first
  // legal tile that is not its own, and a fight that results is settled at once, since pass_turn
  // works only on the fixture's state.
  while (late.round_number() < 26) {
    Character& mover = MatchSetup(late).character(*late.active_character());
    for (const auto& entry : late.legal_moves()) {
      if (entry.coord != mover.coord()) {
        ASSERT_TRUE(late.move_active_to(entry.coord));
        break;
      }
    }
    if (late.pending_combat()) late.resolve_pending_combat();
    if (late.finished()) break;
    ASSERT_TRUE(late.end_turn());
  }
  EXPECT_TRUE(late_events.named("loot_appeared").empty());
  EXPECT_EQ(late_events.named("log No more loot appears — the board is closing in").size(), 1u);
}

TEST(GameStateBoost, AChainOfBoostsCarriesUpToEightTilesAndStopsAtWallsRimAndPeople) {
  struct Case {
    const char* name;
    int radius;
    HexCoord from;
    HexCoord expected;
    bool wall = false;
    bool blocker = false;
  };
  // The first step lands on a boost and the hops are counted from there. From (0, 5) that is (0,
  // 4), and eight hops end on (0, -4), itself a boost, so only the limit stops her. On the smaller
  // board (0, 3) to (0, -4) is seven hops, so the rim stops her first.
  const std::vector<Case> cases{
      {"eight hops at most", 6, {0, 5}, {0, -4}},
      {"the rim", 4, {0, 4}, {0, -4}},
      {"a wall", 6, {0, 5}, {0, 0}, true},
      {"a character", 6, {0, 5}, {0, 0}, false, true},
  };
  for (const auto& c : cases) {
    Board board(c.radius);
    // Boosts fill the column from the tile north of the start up to the rim, so a chain never ends
    // for want of a boost.
    for (int r = c.from.r - 1; r >= -c.radius; --r) board.get_tile({0, r})->ability = TileAbility::BOOST;
    // The wall stands on the north edge of (0, 0), so she stops on that tile after four hops; the
    // blocker on (0, -1) gives the same end.
    if (c.wall) board.set_shared_edge({0, 0}, Hex::N, Terrain::Kind::WALLS);
    // The second character waits in a far corner, off the boosted column, and cannot be what stops
    // the chain.
    std::map<int, HexCoord> starts{{0, c.from}, {1, {c.radius, -c.radius}}};
    if (c.blocker) starts[2] = {0, -1};
    TestRoster roster;
    GameState state;
    let_computer_decide(state);
    ASSERT_TRUE(roster.load_into(state));
    ASSERT_TRUE(state.start_match(c.blocker ? seats({"plain", "other", "third"}) : seats({"plain", "other"}), 5));
    MatchSetup(state).install_board(std::move(board), starts);
    int hops = 0;
    // The comparison adds 1 for a matching line and 0 for any other, so one line is expected for
    // each hop.
    state.log_message.connect([&](const std::string& text) { hops += text == "Plain is boosted onward"; });
    const HexCoord first_boost{0, c.from.r - 1};
    ASSERT_TRUE(state.move_active_to(first_boost)) << c.name;
    EXPECT_EQ(state.characters()[0].coord(), c.expected) << c.name;
    EXPECT_EQ(hops, first_boost.r - c.expected.r) << c.name;
    EXPECT_DOUBLE_EQ(state.movement_left(), 2.0) << c.name;  // the shove itself is free
    EXPECT_TRUE(match_is_consistent(state)) << c.name;
  }
}

TEST_F(GameStateMovement, BoostMidRouteShovesTheWalkerAndTheWalkEndsWhereItLeftHer) {
  constexpr const char* picture = R"(
     .  .  1
   .  .  .  .
 .  .  .  .  .
   .  .  B  .
     .  .  0
)";
  // Shoved onto the route's own next tile: that step finds it taken and the walk ends.
  start({"plain", "other"}, picture);
  // The tile is taken by the walker herself: the shove has already put her on (0, 0) when the
  // route's last step tries to enter it.
  ASSERT_TRUE(state.move_active_to({0, 0}, {{0, 2}, {0, 1}, {0, 0}}));
  EXPECT_EQ(at(0).coord(), (HexCoord{0, 0}));
  EXPECT_TRUE(events.has("log Plain is boosted onward"));
  EXPECT_TRUE(events.has("log Plain is blocked and stops short"));
  EXPECT_DOUBLE_EQ(state.movement_left(), 0.0);
}

TEST_F(GameStateMovement, BoostThatThrowsTheWalkerOffHerRouteEndsTheWalkThere) {
  start({"plain", "other"}, R"(
     .  .  1
   .  .  .  .
 .  .  .  .  .
   .  .  B  .
     .  .  0
)");
  // The shove carries her to (0, 0), which borders the free target (1, 0). She could step there,
  // so this shows that leaving the route ends the walk, not a blocked tile.
  ASSERT_TRUE(state.move_active_to({1, 0}, {{0, 2}, {0, 1}, {1, 0}}));
  EXPECT_EQ(at(0).coord(), (HexCoord{0, 0}));
  EXPECT_FALSE(events.has("log Plain is blocked and stops short"));
  EXPECT_EQ(tile({1, 0}).occupant, HexTile::NO_OCCUPANT);
  EXPECT_DOUBLE_EQ(state.movement_left(), 0.0);  // the whole route was paid up front
}

// The walker starts on (0, 1), just below the magnet. Characters 1 and 2, on (-3, 3) and (-1, 3),
// are both three tiles from the magnet, so distance cannot decide who is pulled.
constexpr const char* MAGNET_FIELD = R"(
      .  .  .  .
    .  .  .  .  .
   .  .  .  .  .  .
  .  .  .  M  .  .  .
   .  .  .  0  .  .
    .  .  .  .  .
      1  .  2  .
)";

TEST_F(GameStateMovement, MagnetPullsTheWeakestPullableCharacterAndEngagesIt) {
  start({"plain", "other", "weak"}, MAGNET_FIELD);
  ASSERT_TRUE(state.move_active_to({0, 0}));
  EXPECT_EQ(at(2).coord(), (HexCoord{0, -1}));  // the magnet's first free neighbour, north
  const int pulled = events.index_of("magnet_pulled Plain#0 Weak#2 (-1, 3)->(0, -1)");
  ASSERT_GE(pulled, 0);
  // The log line must come directly before the pull, while the fight may start at any point after
  // it.
  EXPECT_EQ(events.lines()[static_cast<std::size_t>(pulled) - 1], "log Plain drags Weak into range");
  EXPECT_GT(events.index_of("combat_started Plain#0 vs Weak#2"), pulled);
  ASSERT_TRUE(state.pending_combat());
}

TEST_F(GameStateMovement, RootedCharactersAreNeverPulled) {
  start({"plain", "other", "oak"}, MAGNET_FIELD);
  // Oak has 1 health and no shields and would be the weakest choice, so the pull passing to Other
  // shows that rooted characters are left out.
  ASSERT_TRUE(state.move_active_to({0, 0}));
  EXPECT_EQ(at(2).coord(), (HexCoord{-1, 3}));
  EXPECT_EQ(at(1).coord(), (HexCoord{0, -1}));
}

TEST_F(GameStateMovement, ATwinSisterIsPulledLikeAnyoneElse) {
  // The twins take the first two places, so the sister is character 1 and Plain becomes character
  // 2. With 2 health and 1 shield against 4 and 2, she is the weaker of the two.
  start({"gemini", "plain"}, MAGNET_FIELD);
  ASSERT_TRUE(state.move_active_to({0, 0}));
  EXPECT_TRUE(events.has("magnet_pulled Gemini#0 Gemini#1 (-3, 3)->(0, -1)"));
}

TEST_F(GameStateMovement, MagnetWithEveryNeighbourTakenPullsNobody) {
  // The magnet sits in the corner (3, -3), which has only three neighbours on the board: (2, -3),
  // (2, -2) and (3, -2). All three are occupied.
  start({"plain", "other", "third", "weak"}, R"(
      .  .  1  M
    .  .  .  3  2
   .  .  .  .  .  .
  .  .  .  0  .  .  .
   .  .  .  .  .  .
    .  .  .  .  .
      .  .  .  .
)");
  // Walking there is impossible with each neighbouring tile taken, so the engage card brings Plain
  // onto the magnet. With nobody pulled, no engagement may be left waiting.
  MatchSetup::set_hand(at(0), {"engage"});
  ASSERT_TRUE(state.play_engage(at(0), {3, -3}));
  EXPECT_TRUE(events.has("log Plain has no room to drag anyone in"));
  EXPECT_TRUE(events.named("magnet_pulled").empty());
  EXPECT_FALSE(state.engagement_waiting());
}

}  // namespace
}  // namespace quillon::testing
