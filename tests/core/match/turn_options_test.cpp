/*
 * Checks what a turn offers the acting character: reachable and warned tiles, routes with their
 * costs, and the sentence explaining why a card or button cannot be used. TurnOptions is built
 * from a GameState and then questioned; an empty reason means the thing is allowed. The tests
 * arrange hand, shields, credits or edges first, and build a new TurnOptions after a change
 * instead of reusing an older one. Table tests set up a separate match for each row.
 */
#include "core/match/turn_options.hpp"

#include <gtest/gtest.h>

#include "core/match/game_state.hpp"
#include "core/match/game_state_harness.hpp"

namespace quillon::testing {
namespace {

class TurnOptionsTest : public MatchTest {};

// Plain moves 4 points: two grass steps. Other stands two tiles away, north-east.
constexpr const char* FIELD = R"(
      .  .  .  .
    .  .  .  1  .
   .  .  .  .  .  .
  .  .  .  0  .  .  .
   .  .  .  .  .  .
    .  .  .  .  .
      .  .  .  .
)";

// A match of its own for each row of a table, the first seat the player's.
struct Table {
  // Declared before the match it is loaded into, so it is built first and destroyed last.
  TestRoster roster;
  GameState match;

  explicit Table(std::vector<GameState::Selection> selections, std::string_view picture) {
    let_computer_decide(match);
    EXPECT_TRUE(roster.load_into(match));
    EXPECT_TRUE(match.start_match(selections, 7));
    MatchSetup(match).install_picture(picture);
  }
  Character& at(int index) { return MatchSetup(match).character(index); }
};

// The warning tint marks every reachable tile with another character within the mover's
// range, and none other.
TEST(TurnOptions, ThreatTilesAreTheReachableTilesWithSomebodyInRange) {
  struct Case {
    const char* name;
    std::vector<GameState::Selection> seats;
    const char* picture;
    std::set<HexCoord> threats;
  };
  // In the first row 0 stands on {0, 0} and 1 on {2, -2}. Of the six neighbours of {2, -2}, only
  // {2, -1}, {1, -1} and {1, -2} lie within two steps of the mover. In the sister row two seats
  // give three characters: 1 on {0, 2} accounts for three tiles, and the sister, 2 on {-3, 3}, for
  // {-2, 2} alone.
  const std::vector<Case> cases{
      {"an enemy two tiles away", seats({"plain", "other"}, true), FIELD, {{2, -1}, {1, -1}, {1, -2}}},
      {"an enemy on a sanctuary still tints", seats({"plain", "other"}, true), R"(
      .  .  .  .
    .  .  .  1s .
   .  .  .  .  .  .
  .  .  .  0  .  .  .
   .  .  .  .  .  .
    .  .  .  .  .
      .  .  .  .
)", {{2, -1}, {1, -1}, {1, -2}}},
      {"a sister counts like anyone", seats({"gemini", "other"}, true), R"(
      .  .  .  .
    .  .  .  .  .
   .  .  .  .  .  .
  .  .  .  0  .  .  .
   .  .  .  .  .  .
    .  .  .  1  .
      2  .  .  .
)", {{0, 1}, {1, 1}, {-1, 2}, {-2, 2}}},
  };
  for (const Case& c : cases) {
    Table table(c.seats, c.picture);
    const TurnOptions options(table.match);
    EXPECT_EQ(options.reachable().size(), 18u) << c.name;  // within two steps, less the one held
    EXPECT_EQ(options.threat_tiles(), c.threats) << c.name;
    EXPECT_TRUE(options.is_threat(*c.threats.begin())) << c.name;
    // Also two steps from the mover, but no row puts another character next to it.
    EXPECT_FALSE(options.is_threat({-2, 0})) << c.name;
  }
}

TEST_F(TurnOptionsTest, RoutesComeCheapestFirstWithTheirCostsAndNoneToTheOwnTile) {
  start({"plain", "other"}, FIELD, true);
  // The road lowers the step between {0, 0} and {0, -1} from 2 points to 1. Going to {-1, -1} over
  // {0, -1} then costs 1 + 2 = 3, while going over {-1, 0} costs 2 + 2 = 4, the whole allowance.
  MatchSetup(state).board().set_shared_edge({0, 0}, Hex::N, Terrain::Kind::ROAD);
  const TurnOptions options(state);
  EXPECT_TRUE(options.can_move());
  EXPECT_TRUE(options.routes_to(at(0).coord()).empty());
  EXPECT_TRUE(options.routes_to({3, -3}).empty());  // out of reach
  // Zero here means no route, not a free one; routes_to or move_reason tells the two apart.
  EXPECT_DOUBLE_EQ(options.cost_to({3, -3}), 0.0);
  EXPECT_EQ(options.move_reason({3, -3}), "That tile is out of reach.");

  const std::vector<TurnOptions::Route> routes = options.routes_to({-1, -1});
  // Stops the test when there is no second route, because routes[1] is read further down.
  ASSERT_GE(routes.size(), 2u);
  EXPECT_LE(routes.size(), static_cast<std::size_t>(TurnOptions::MAX_ROUTES));
  EXPECT_EQ(routes.front().tiles, (std::vector<HexCoord>{{0, 0}, {0, -1}, {-1, -1}}));
  EXPECT_DOUBLE_EQ(routes.front().cost, 3.0);  // the road, then grass
  EXPECT_DOUBLE_EQ(routes.front().cost, options.cost_to({-1, -1}));
  for (const TurnOptions::Route& route : routes) {
    EXPECT_EQ(route.tiles.front(), at(0).coord());
    EXPECT_EQ(route.tiles.back(), (HexCoord{-1, -1}));
    EXPECT_DOUBLE_EQ(route.cost, state.board().path_cost(route.tiles, at(0)));
    EXPECT_LE(route.cost, state.movement_left());
  }
  // A route handed back is walked as it is, and paid exactly.
  const TurnOptions::Route detour = routes[1];
  // Passing the tiles makes the match follow this route and not a cheaper one to the same end.
  // With the detour at 4 points nothing is left of the 4.0, where the road would leave 1.
  ASSERT_TRUE(state.move_active_to(detour.tiles.back(), detour.tiles));
  EXPECT_DOUBLE_EQ(state.movement_left(), 4.0 - detour.cost);
}

// Each board card's reason is the match's own sentence, in the chips' words; the player
// is offered only the board's cards, while the computer plays second wind there too.
TEST(TurnOptions, EachBoardCardSaysWhyNotInTheMatchsOwnWords) {
  struct Case {
    const char* card;
    bool computer;
    std::function<void(Character& me, Character& other)> arrange;
    std::string reason;
  };
  const auto nothing = [](Character&, Character&) {};
  const auto hurt = [](Character& me, Character&) { MatchSetup::set_shields(me, 0); };
  // The amount is captured by value because the returned function runs after this call has ended.
  const auto rich = [](int credits) {
    return [credits](Character&, Character& other) { MatchSetup::set_credits_found(other, credits); };
  };
  // Rows that share a card change one condition at a time. For money grab, 9 credits on the other
  // character are too few and 25 are enough, so the limit lies above 9 and no higher than 25.
  const std::vector<Case> cases{
      {"sprint", false, nothing, ""},
      {"wild", false, nothing, "Played during a fight, not here"},
      {"second_wind", false, hurt, "Played during a fight, not here"},
      {"second_wind", true, hurt, ""},
      {"second_wind", true, nothing, "Shields are already full"},
      {"ford", false, [](Character& me, Character&) { MatchSetup::add_crossing(me, Crossing::RIVERS); },
       "You already cross rivers"},
      {"ford", false, nothing, ""},
      {"money_grab", false, nothing, "Nobody is carrying credits yet"},
      {"money_grab", false, rich(9), "Nobody is carrying enough credits yet"},
      {"money_grab", false, rich(25), ""},
      {"trailblazer", false, nothing, "No trail to set alight yet"},
      {"puppet_master", false, nothing, "Nobody within reach holds a card"},
      {"engage", false, nothing, ""},
      {"right_of_refusal", false, nothing, "Played during a fight, not here"},
  };
  for (const Case& c : cases) {
    // The flag says whether the first seat is the player's, hence the negation.
    Table table(seats({"plain", "other"}, !c.computer), FIELD);
    MatchSetup::set_hand(table.at(0), {c.card});
    c.arrange(table.at(0), table.at(1));
    const TurnOptions options(table.match);
    EXPECT_EQ(options.card_reason(c.card), c.reason) << c.card << (c.computer ? " (computer)" : "");
  }
}

TEST_F(TurnOptionsTest, EngageNeedsTheCardAndSomewhereToLand) {
  start({"plain", "other"}, FIELD, true);
  TurnOptions without(state);
  EXPECT_EQ(without.engage_reason(), "Not in the hand");
  MatchSetup::set_hand(at(0), {"engage"});
  const TurnOptions options(state);
  EXPECT_EQ(options.engage_reason(), "");
  EXPECT_EQ(options.card_reason("engage"), "");
  const std::vector<HexCoord> targets = options.engage_targets();
  // FIELD draws 4 + 5 + 6 + 7 + 6 + 5 + 4 = 37 tiles, which leaves 35 targets.
  EXPECT_EQ(targets.size(), state.board().size() - 2);  // every tile but the two held
  EXPECT_EQ(options.engage_reason(at(1).coord()), "Engage cannot reach that tile");
  EXPECT_EQ(options.engage_reason(targets.front()), "");

  // A board worn down to the mover's own tile leaves nowhere to go.
  Table worn(seats({"plain", "other"}, true), R"(
     .  .
   .  0  1
     .  .
)");
  // Taking the ring of six off this seven-tile board leaves only the centre, under character 0.
  // The card is in the hand, so the refusal has to come from the lack of targets.
  MatchSetup(worn.match).board().remove_outer_ring();
  MatchSetup::set_hand(worn.at(0), {"engage"});
  EXPECT_TRUE(TurnOptions(worn.match).engage_targets().empty());
  EXPECT_EQ(TurnOptions(worn.match).engage_reason(), "Nowhere to engage to");
  EXPECT_EQ(TurnOptions(worn.match).card_reason("engage"), "Nowhere to engage to");
}

TEST_F(TurnOptionsTest, TheTurnsButtonsSayWhyNot) {
  start({"plain", "other"}, FIELD, true);
  {
    const TurnOptions options(state);
    EXPECT_TRUE(options.must_still_move());
    EXPECT_EQ(options.end_turn_reason(), "Move at least one tile before ending your turn.");
    EXPECT_EQ(options.twin(), nullptr);
    EXPECT_EQ(options.twin_reason(), "No sister to switch to.");
    EXPECT_FALSE(options.holds_ring());
    EXPECT_EQ(options.drop_ring_reason(), "Not carrying the ring");
    EXPECT_FALSE(options.fight_pending());
  }
  MatchSetup::set_has_ring(at(0), true);
  // One step satisfies the rule about moving, so the turn may end with movement points left over.
  ASSERT_TRUE(state.move_active_to({-1, 1}));
  const TurnOptions options(state);
  EXPECT_FALSE(options.must_still_move());
  EXPECT_EQ(options.end_turn_reason(), "");
  EXPECT_TRUE(options.holds_ring());
  EXPECT_EQ(options.drop_ring_reason(), "");
  MatchSetup(state).set_finished(true);
  const TurnOptions over(state);
  EXPECT_EQ(over.end_turn_reason(), "The match is over.");
  EXPECT_EQ(over.card_reason("sprint"), "The match is over.");
  EXPECT_TRUE(over.reachable().empty());
}

}  // namespace
}  // namespace quillon::testing
