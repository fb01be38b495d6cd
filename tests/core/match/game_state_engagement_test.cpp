/*
 * Follows what happens when a character ends a walk, or begins a turn, within reach of an enemy:
 * who is engaged, who may refuse, stand down or hand over the ring, and how the fight is paid out
 * and reported. A walk leaves a pending fight or an open question. The question must be answered
 * by its own resolve call, and the fight is settled by resolving it or by ending the turn. Several
 * tests build further matches of their own, to run one layout under different settings or answers.
 */
#include <gtest/gtest.h>

#include "core/fight/combat.hpp"
#include "core/match/game_state.hpp"
#include "core/match/game_state_harness.hpp"
#include "support/match_setup.hpp"

namespace quillon::testing {
namespace {

class GameStateEngagement : public MatchTest {
 protected:
  // A match whose seats are given one by one: (id, is_ai).
  void start_seated(const std::vector<GameState::Selection>& seated, std::string_view picture) {
    ASSERT_TRUE(roster_.load_into(state));
    ASSERT_TRUE(state.start_match(seated, 7));
    MatchSetup(state).install_picture(picture);
    events.clear();
  }
};

// Plain (0) steps from (1, 0) to (0, 0); Other (1) waits at (0, 1), Third (2) at (-3, 3).
constexpr const char* TWO_IN_RANGE = R"(
      .  .  .  .
    .  .  .  .  .
   .  .  .  .  .  .
  .  .  .  .  0  .  .
   .  .  .  1  .  .
    .  .  .  .  .
      2  .  .  .
)";

TEST_F(GameStateEngagement, TheFirstEnemyInScanOrderIsEngagedEvenWhenAnotherIsNearer) {
  start({"archer", "other", "third"}, TWO_IN_RANGE);
  // From (0, 0), Third at (-3, 3) is three tiles away and Other at (0, 1) only one. Both are
  // within the archer's reach, and Third is still chosen, so the scan's order decides and not the
  // distance.
  ASSERT_TRUE(state.move_active_to({0, 0}));
  EXPECT_EQ(events.named("combat_started"),
            (std::vector<std::string>{"combat_started Archer#0 vs Third#2"}));
  ASSERT_TRUE(state.pending_combat());
  EXPECT_FALSE(state.pending_combat_needs_player());
}

TEST_F(GameStateEngagement, TwinsCannotSwitchWhileTheirFightIsPending) {
  start({"gemini", "plain"}, R"(
      .  .  .  .
    .  .  .  .  .
   .  .  .  .  .  .
  .  .  2  .  0  .  .
   .  .  .  .  .  .
    .  .  .  .  .
      1  .  .  .
)");
  // Ready before the walk and again once the fight is resolved: this shows that the pending fight
  // alone blocks the switch in between.
  ASSERT_NE(state.twin_ready_to_switch(), nullptr);
  ASSERT_TRUE(state.move_active_to({0, 0}));
  ASSERT_TRUE(state.pending_combat());
  EXPECT_EQ(state.twin_ready_to_switch(), nullptr);
  EXPECT_FALSE(state.switch_twin());
  state.resolve_pending_combat();
  EXPECT_NE(state.twin_ready_to_switch(), nullptr);
}

TEST_F(GameStateEngagement, SanctuariesHoldUntilTheCollapseBegins) {
  // The archer walks onto a sanctuary at (0, 0) and Third stands on another at (-3, 3), so one
  // layout tests shelter for the attacker and for the defender.
  constexpr const char* picture = R"(
      .  .  .  .
    .  .  .  .  .
   .  .  .  .  .  .
  .  .  .  s  0  .  .
   .  .  .  1  .  .
    .  .  .  .  .
      2s .  .  .
)";
  start({"archer", "other", "third"}, picture);
  ASSERT_TRUE(state.move_active_to({0, 0}));
  EXPECT_TRUE(events.has("log Archer stands on sanctuary — no combat"));
  EXPECT_FALSE(state.pending_combat());

  // From round 25 the same walk engages Third, first in scan order.
  GameState late;
  let_computer_decide(late);
  TestRoster roster;
  ASSERT_TRUE(roster.load_into(late));
  ASSERT_TRUE(late.start_match(seats({"archer", "other", "third"}), 7));
  MatchSetup(late).install_picture(picture);
  // The round is set after the picture is installed and before the walk, since the walk is what
  // looks for an enemy.
  MatchSetup(late).set_round_number(25);
  ASSERT_TRUE(late.move_active_to({0, 0}));
  ASSERT_TRUE(late.pending_combat());
  // Third stands on a sanctuary too, so being picked shows that the shelter has ended for both
  // sides.
  EXPECT_EQ(late.pending_combat()->defender().character, &late.characters()[2]);
}

TEST_F(GameStateEngagement, AnEnemyOnASanctuaryIsPassedOverForTheNext) {
  start({"archer", "other", "third"}, R"(
      .  .  .  .
    .  .  .  .  .
   .  .  .  .  .  .
  .  .  .  .  0  .  .
   .  .  .  1  .  .
    .  .  .  .  .
      2s .  .  .
)");
  // These are the places of the first test, where Third was engaged. The sanctuary is the only
  // difference, and the choice moves on to Other.
  ASSERT_TRUE(state.move_active_to({0, 0}));
  EXPECT_TRUE(events.has("combat_started Archer#0 vs Other#1"));
}

// Plain (0) steps from (1, 0) to (0, 0), beside Malone (1) at (-1, 0).
constexpr const char* FACE_TO_FACE = R"(
      .  .  .  .
    .  .  .  .  .
   .  .  .  .  .  .
  .  .  1  .  0  .  .
   .  .  .  .  .  .
    .  .  .  .  .
      .  .  .  .
)";

// Runs one approach under four settings. A computer with the card refuses when the attacker
// outdraws it, 5 against 4, and accepts when the attacker's ring means only 2 cards or a fortress
// raises its own count to 6. On its last point of health it refuses even against the ring's 2.
TEST_F(GameStateEngagement, ComputerRefusesWhenOutmatchedAndWithdrawsOutOfReach) {
  struct Case {
    const char* name;
    bool ring_attacker;
    bool fortress;
    bool last_point;
    bool refuses;
  };
  const std::vector<Case> cases{
      {"outdrawn: 5 against 4", false, false, false, true},
      {"against the ring's 2", true, false, false, false},
      {"fortress cover: 5 against 6", false, true, false, false},
      {"last point of health", true, false, true, true},
  };
  for (const auto& c : cases) {
    // A new match for each case, so that a used card or a moved character does not leak into the
    // next one.
    GameState match;
    let_computer_decide(match);
    TestRoster roster;
    ASSERT_TRUE(roster.load_into(match));
    ASSERT_TRUE(match.start_match(seats({"plain", "malone"}), 7));
    MatchSetup(match).install_picture(FACE_TO_FACE);
    EventRecorder recorded(match);
    Character& malone = MatchSetup(match).character(1);
    MatchSetup::set_hand(malone, {"right_of_refusal"});
    MatchSetup::set_has_ring(MatchSetup(match).character(0), c.ring_attacker);
    // The landmark goes on the tile Malone already stands on, after the picture has laid out the
    // board.
    if (c.fortress) MatchSetup(match).board().get_tile(malone.coord())->landmark = Landmark::FORTRESS;
    if (c.last_point) {
      MatchSetup::set_health(malone, 1);
      MatchSetup::set_shields(malone, 0);
    }
    ASSERT_TRUE(match.move_active_to({0, 0})) << c.name;
    EXPECT_EQ(recorded.has("log Malone exercises the right of refusal"), c.refuses) << c.name;
    EXPECT_EQ(match.pending_combat() == nullptr, c.refuses) << c.name;
    // What follows describes the withdrawal, which happens only in the refusing cases.
    if (!c.refuses) continue;
    EXPECT_TRUE(recorded.has("log Malone withdraws out of reach")) << c.name;
    // Two limits hold together: the new tile is out of reach of Plain at (0, 0), and no farther
    // from Malone's old tile at (-1, 0) than the retreat allows.
    EXPECT_GT(Hex::distance(malone.coord(), {0, 0}), 1) << c.name;
    EXPECT_LE(Hex::distance(malone.coord(), {-1, 0}), GameConfig::REFUSAL_RETREAT_TILES) << c.name;
    EXPECT_TRUE(malone.hand().empty()) << c.name;
    EXPECT_TRUE(match_is_consistent(match)) << c.name;
  }
}

// The match itself knows no computer's mind: given nobody to answer for its characters, it
// asks about them as it asks the player, and waits.
TEST(GameStateEngagementAnswers, WithoutTheComputersAnswersAComputerIsAskedLikeThePlayer) {
  GameState match;
  // Sets only the chooser and not the answers that let_computer_decide would provide, so the
  // question about the card goes out as a signal and stays open.
  match.set_computer_chooser(computer_play());
  TestRoster roster;
  ASSERT_TRUE(roster.load_into(match));
  ASSERT_TRUE(match.start_match(seats({"plain", "malone"}), 7));
  MatchSetup(match).install_picture(FACE_TO_FACE);
  EventRecorder recorded(match);
  MatchSetup::set_hand(MatchSetup(match).character(1), {"right_of_refusal"});
  ASSERT_TRUE(match.move_active_to({0, 0}));
  EXPECT_TRUE(recorded.has("refusal_choice_required Malone#1 Plain#0"));
  EXPECT_TRUE(match.engagement_waiting());
  EXPECT_FALSE(match.pending_combat());
  // Declining lets the engagement go on from where it stopped, and the fight begins.
  match.resolve_refusal_choice(false);
  EXPECT_TRUE(match.pending_combat());
}

TEST_F(GameStateEngagement, RefusalWithNowhereFartherStillPreventsTheFight) {
  start({"plain", "malone", "other", "third", "weak"}, R"(
   .  0
 .  1  2
   3  4
)");
  MatchSetup::set_hand(at(1), {"right_of_refusal"});
  // On the last point of health the computer refuses whatever the odds, so the test does not
  // depend on how it weighs them.
  MatchSetup::set_health(at(1), 1);
  MatchSetup::set_shields(at(1), 0);
  // Plain leaves (1, -1) for (0, -1). The free tiles are then (1, -1) and (-1, 0), both right
  // beside Plain's new place, so neither takes Malone out of reach. The card still prevents the
  // fight.
  ASSERT_TRUE(state.move_active_to({0, -1}));
  EXPECT_TRUE(events.has("log Malone has nowhere to withdraw to and holds his ground"));
  EXPECT_EQ(at(1).coord(), (HexCoord{0, 0}));
  EXPECT_FALSE(state.pending_combat());
}

TEST_F(GameStateEngagement, PlayerIsAskedAboutARefusalAndTheMatchGoesOnMeanwhile) {
  // Both answers are tried, each in its own match, because an answer closes the question for good.
  for (const bool use : {false, true}) {
    GameState match;
    let_computer_decide(match);
    TestRoster roster;
    ASSERT_TRUE(roster.load_into(match));
    // Malone is the player here, so the match has to ask and cannot decide by itself.
    ASSERT_TRUE(match.start_match({{"plain", true}, {"malone", false}}, 7));
    MatchSetup(match).install_picture(FACE_TO_FACE);
    EventRecorder recorded(match, [&] { EXPECT_TRUE(match_is_consistent(match)); });
    Character& malone = MatchSetup(match).character(1);
    MatchSetup::set_hand(malone, {"right_of_refusal"});
    ASSERT_TRUE(match.move_active_to({0, 0}));
    EXPECT_EQ(recorded.lines().back(), "refusal_choice_required Malone#1 Plain#0");
    EXPECT_TRUE(match.engagement_waiting());
    EXPECT_FALSE(match.pending_combat());
    // An open question does not hold up the turn, unlike a pending fight, which is settled before
    // the turn ends.
    ASSERT_TRUE(match.end_turn());

    // Malone's own walk beside Plain starts nothing while the question is open.
    ASSERT_EQ(match.active_character(), &malone);
    ASSERT_TRUE(match.move_active_to({-1, 1}));
    EXPECT_FALSE(match.pending_combat());
    match.resolve_ring_choice(true);  // not the question that was asked
    EXPECT_TRUE(match.engagement_waiting());

    recorded.clear();
    // The answer is given during Malone's turn and after his own walk, yet it still settles
    // Plain's engagement: on a refusal to use the card, the fight lists Plain as the attacker.
    match.resolve_refusal_choice(use);
    EXPECT_FALSE(match.engagement_waiting());
    if (use) {
      EXPECT_TRUE(recorded.has("log Malone exercises the right of refusal"));
      EXPECT_FALSE(match.pending_combat());
    } else {
      EXPECT_EQ(recorded.named("combat_started"),
                (std::vector<std::string>{"combat_started Plain#0 vs Malone#1"}));
      EXPECT_TRUE(match.pending_combat_needs_player());
      // Declining costs nothing, so the card stays in the hand.
      EXPECT_EQ(malone.hand(), (Character::CardList{"right_of_refusal"}));
    }
  }
}

TEST_F(GameStateEngagement, ComputerAttackerGivesUpTheRingAndADefenderKeepsIt) {
  start({"plain", "other"}, FACE_TO_FACE);
  MatchSetup::set_has_ring(at(0), true);
  ASSERT_TRUE(state.move_active_to({0, 0}));
  const int taken = events.index_of("log Other takes the ring");
  ASSERT_GE(taken, 0);
  // The new holder is reported before the line that tells why the ring was given up, and both come
  // straight after the line that it was taken.
  EXPECT_EQ(events.lines()[static_cast<std::size_t>(taken) + 1], "ring_changed Other#1 (-1, 0)");
  EXPECT_EQ(events.lines()[static_cast<std::size_t>(taken) + 2],
            "log Plain gives up the ring rather than fight for nothing");
  EXPECT_TRUE(at(1).has_ring());
  // Giving up the ring does not call off the fight.
  ASSERT_TRUE(state.pending_combat());
  // Otherwise the holder defends with the ring and keeps it.
  EXPECT_FALSE(at(0).has_ring());
}

TEST_F(GameStateEngagement, PlayerHolderIsAskedWhetherToHandTheRingOver) {
  for (const bool give_up : {true, false}) {
    GameState match;
    let_computer_decide(match);
    TestRoster roster;
    ASSERT_TRUE(roster.load_into(match));
    ASSERT_TRUE(match.start_match({{"plain", false}, {"other", true}}, 7));
    MatchSetup(match).install_picture(FACE_TO_FACE);
    EventRecorder recorded(match);
    MatchSetup::set_has_ring(MatchSetup(match).character(0), true);
    ASSERT_TRUE(match.move_active_to({0, 0}));
    // The question is the last thing recorded, so no fight has begun while the answer is awaited.
    EXPECT_EQ(recorded.lines().back(), "ring_choice_required Plain#0 Other#1");
    EXPECT_FALSE(match.pending_combat());
    match.resolve_ring_choice(give_up);
    // The log line and both holders follow the answer, while the fight starts either way.
    EXPECT_EQ(recorded.has("log Plain hands over the ring"), give_up);
    EXPECT_EQ(match.characters()[1].has_ring(), give_up);
    EXPECT_EQ(match.characters()[0].has_ring(), !give_up);
    EXPECT_TRUE(match.pending_combat());
  }
}

TEST_F(GameStateEngagement, StandDownWorksOncePerMatchAndOncePerTwinPair) {
  start({"plain", "other"}, FACE_TO_FACE);
  // Two copies, so that after the first is used the second shows the limit: it stays in the hand
  // but cannot be played, because the card is on the spent list.
  MatchSetup::set_hand(at(1), {"stand_down", "stand_down"});
  ASSERT_TRUE(state.move_active_to({0, 0}));
  EXPECT_TRUE(events.has("log Other stands down and avoids the fight"));
  EXPECT_FALSE(state.pending_combat());
  EXPECT_TRUE(at(1).spent().count("stand_down"));
  // Gives Plain the movement for a second approach within the same turn.
  MatchSetup(state).set_movement_left(4.0);
  ASSERT_TRUE(state.move_active_to({-1, 1}));  // still beside Other
  EXPECT_TRUE(state.pending_combat());
  EXPECT_EQ(at(1).hand(), (Character::CardList{"stand_down"}));

  // The sisters share the record: one of them standing down uses it up for both.
  GameState twins;
  let_computer_decide(twins);
  TestRoster roster;
  ASSERT_TRUE(roster.load_into(twins));
  // Gemini takes two places, so the sisters are characters 1 and 2.
  ASSERT_TRUE(twins.start_match(seats({"plain", "gemini"}), 7));
  MatchSetup(twins).install_picture(R"(
      .  .  .  .
    .  .  .  .  .
   .  .  .  .  .  .
  .  .  1  .  0  .  .
   .  .  .  .  .  .
    .  .  .  .  .
      2  .  .  .
)");
  MatchSetup::set_hand(MatchSetup(twins).character(1), {"stand_down", "stand_down"});
  ASSERT_TRUE(twins.move_active_to({0, 0}));
  EXPECT_FALSE(twins.pending_combat());
  MatchSetup(twins).set_movement_left(8.0);
  // A character's place is kept twice, as its own coordinate and as the occupant index of its
  // tile. Both have to be changed, and the old tile emptied, or the board and the characters would
  // disagree.
  MatchSetup::set_coord(MatchSetup(twins).character(2), {-1, 1});
  MatchSetup(twins).board().get_tile({-3, 3})->occupant = HexTile::NO_OCCUPANT;
  MatchSetup(twins).board().get_tile({-1, 1})->occupant = 2;
  // The sister who stood down moves to (-3, 0), four tiles from where Plain stops next, so she
  // cannot be the one engaged.
  MatchSetup::set_coord(MatchSetup(twins).character(1), {-3, 0});
  MatchSetup(twins).board().get_tile({-1, 0})->occupant = HexTile::NO_OCCUPANT;
  MatchSetup(twins).board().get_tile({-3, 0})->occupant = 1;
  ASSERT_TRUE(twins.move_active_to({0, 1}));  // beside the second sister only
  ASSERT_TRUE(twins.pending_combat());
  EXPECT_EQ(twins.pending_combat()->defender().character, &twins.characters()[2]);
}

TEST_F(GameStateEngagement, WinsInARowPayOneTwoAndFiveFromThePot) {
  start({"plain", "other"}, FACE_TO_FACE);
  // Each stop is one tile from Other at (-1, 0), and going back and forth makes every one a new
  // walk that starts a new fight.
  const std::vector<HexCoord> stops{{0, 0}, {-1, 1}, {0, 0}};
  for (const HexCoord stop : stops) {
    // Refilled for each walk, so the three wins can fall in one turn.
    MatchSetup(state).set_movement_left(4.0);
    ASSERT_TRUE(state.move_active_to(stop));
    settle_with_loser(at(1));
  }
  std::vector<std::string> pot;
  for (const auto& line : events.lines()) {
    // Keeps just the pot's log line and its signal from each fight, so the order of these pairs
    // can be compared without the fight's own lines.
    if (line.find("from the pot") != std::string::npos || line.starts_with("loot_collected")) {
      pot.push_back(line);
    }
  }
  EXPECT_EQ(pot, (std::vector<std::string>{
                     "log Plain takes 1 credit(s) from the pot",
                     "loot_collected Plain#0 1 (0, 0)",
                     "log Plain takes 2 credit(s) from the pot — 2 in a row",
                     "loot_collected Plain#0 2 (-1, 1)",
                     "log Plain takes 5 credit(s) from the pot — 3 in a row",
                     "loot_collected Plain#0 5 (0, 0)",
                 }));
  // The three payments add up: 1 + 2 + 5 = 8.
  EXPECT_EQ(at(0).credits_found(), 8);
  EXPECT_TRUE(at(1).ever_defeated());
  EXPECT_EQ(events.named("combat_finished").size(), 3u);

  // Nothing pending: nothing happens.
  events.clear();
  state.resolve_pending_combat();
  EXPECT_TRUE(events.lines().empty());
}

TEST_F(GameStateEngagement, FightLinesComeFirstThenTheFallTheRingTheCreditsAndTheEnd) {
  start({"plain", "weak", "third"}, R"(
      .  .  .  .
    .  .  .  .  .
   .  .  .  .  .  .
  .  .  1  .  0  .  .
   .  .  .  .  .  .
    .  .  .  .  .
      .  .  .  2
)");
  MatchSetup::set_has_ring(at(1), true);  // a computer defender keeps it and fights
  ASSERT_TRUE(state.move_active_to({0, 0}));
  ASSERT_TRUE(state.pending_combat());
  // The fight is folded and its lines are copied before it is resolved, because the match no
  // longer has a pending fight afterwards. The lambda returns a copy, which stays valid.
  const std::vector<std::string> fight_lines = [&] {
    Combat& fight = *state.pending_combat();
    fight.fold(fight.defender());
    return fight.log_lines();
  }();
  // Drops the walk and the start of the fight, so the record holds only what resolving it adds.
  events.clear();
  state.resolve_pending_combat();
  std::vector<std::string> expected;
  for (const auto& line : fight_lines) expected.push_back("log " + line);
  // This order is part of what is checked: first the fall, then the ring passing to the winner,
  // then the credits, and combat_finished last, when everything it sums up has happened.
  const std::vector<std::string> rest{
      "character_eliminated Weak#1",
      "log Weak is out of the game",
      "log Plain takes the ring",
      "ring_changed Plain#0 (0, 0)",
      "log Plain takes 1 credit(s) from the pot",
      "loot_collected Plain#0 1 (0, 0)",
      "combat_finished winner Plain#0 fatal",
  };
  expected.insert(expected.end(), rest.begin(), rest.end());
  EXPECT_EQ(events.lines(), expected);
  // Weak fell on a tile without an ability, so a gold mine is left there.
  EXPECT_EQ(tile({-1, 0}).ability, TileAbility::GOLD_MINE);
  EXPECT_FALSE(state.pending_combat());
  // Third is still standing, so one fall does not end the match.
  EXPECT_FALSE(state.finished());
}

TEST_F(GameStateEngagement, FlowWinnerOnItsOwnTurnGainsMovement) {
  start({"jin", "other"}, FACE_TO_FACE);
  ASSERT_TRUE(state.move_active_to({0, 0}));
  settle_with_loser(at(1));
  EXPECT_TRUE(events.has("log Jin flows onward"));
  // The walk leaves 2.0 of Jin's movement, and the win adds the bonus on top of it instead of
  // refilling it.
  EXPECT_DOUBLE_EQ(state.movement_left(), 2.0 + GameConfig::FLOW_BONUS);
}

TEST_F(GameStateEngagement, EndTurnResolvesAPendingFightBeforeTheTurnEnds) {
  start({"plain", "other"}, FACE_TO_FACE);
  ASSERT_TRUE(state.move_active_to({0, 0}));
  ASSERT_TRUE(state.end_turn());
  const int finished_at = events.index_of("turn_ended Plain#0");
  ASSERT_GE(finished_at, 0);
  // Checked with ASSERT because the next line reads the first element, which an empty list would
  // not have.
  ASSERT_EQ(events.named("combat_finished").size(), 1u);
  // The full line is looked up first and then its position, so the test does not depend on who
  // wins the fight.
  EXPECT_LT(events.index_of(events.named("combat_finished")[0]), finished_at);
  EXPECT_FALSE(state.pending_combat());
}

// Plain (0) and Other (1) are walled in side by side: neither can ever take a step.
constexpr const char* WALLED_IN_PAIR = R"(
   1  .
 .  0  .
   .  .
)";

// Closes every side of (0, 0) except the north, where Other stands. Other at (0, -1) has just
// three neighbours on this small board, so two more walls are enough. It has to run after the
// picture is installed, since it changes the tiles that the picture lays out.
void wall_in_pair(Board& board) {
  for (int d : {Hex::NE, Hex::SE, Hex::S, Hex::SW, Hex::NW}) {
    board.set_shared_edge({0, 0}, d, Terrain::Kind::WALLS);
  }
  for (int d : {Hex::SE, Hex::SW}) board.set_shared_edge({0, -1}, d, Terrain::Kind::WALLS);
}

TEST_F(GameStateEngagement, ACharacterWalledInBesideAnEnemyAttacksAtTheStartOfItsTurn) {
  start({"plain", "other"}, WALLED_IN_PAIR);
  wall_in_pair(MatchSetup(state).board());
  // Placing characters by picture starts no engagement, even side by side: that takes a walk or
  // the start of a turn.
  ASSERT_FALSE(state.pending_combat());
  // With no step possible, the duty to move is lifted, and the turn can be ended at once.
  ASSERT_FALSE(state.must_still_move());
  ASSERT_TRUE(state.end_turn());
  EXPECT_EQ(events.named("combat_started"),
            (std::vector<std::string>{"combat_started Other#1 vs Plain#0"}));
  EXPECT_LT(events.index_of("turn_began Other#1"), events.index_of("combat_started Other#1 vs Plain#0"));
}

// The seeds of the first fights of a match between the walled-in pair.
std::vector<std::uint64_t> fight_seeds(std::uint64_t match_seed) {
  TestRoster roster;
  GameState state;
  let_computer_decide(state);
  EXPECT_TRUE(roster.load_into(state));
  EXPECT_TRUE(state.start_match(seats({"plain", "other"}), match_seed));
  MatchSetup(state).install_picture(WALLED_IN_PAIR);
  wall_in_pair(MatchSetup(state).board());
  std::vector<std::uint64_t> seeds;
  // Records the seed as each fight starts, before anything resolves it.
  state.combat_started.connect([&seeds](Combat& fight) { seeds.push_back(fight.seed()); });
  // The limit of six turns ends the loop even if no one falls. Resolving does nothing when no
  // fight is pending, so it can be called on every turn.
  for (int turn = 0; turn < 6 && !state.finished(); ++turn) {
    state.resolve_pending_combat();
    state.end_turn();
  }
  return seeds;
}

TEST(GameStateFightSeeds, EveryFightOfASeededMatchShufflesOnItsOwnAndReplaysTheSame) {
  const auto seeds = fight_seeds(7);
  // Without enough fights the comparison of pairs below would pass without comparing anything.
  ASSERT_GE(seeds.size(), 3u);
  for (std::size_t i = 0; i < seeds.size(); ++i) {
    EXPECT_NE(seeds[i], 0u);
    // Each seed is compared with those before it, which covers every pair once.
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(seeds[i], seeds[j]) << i << " and " << j;
  }
  // The same match seed gives the same list in the same order, and a different one gives another
  // list, so the fights' seeds depend on the match's.
  EXPECT_EQ(fight_seeds(7), seeds);
  EXPECT_NE(fight_seeds(8), seeds);
}

}  // namespace
}  // namespace quillon::testing
