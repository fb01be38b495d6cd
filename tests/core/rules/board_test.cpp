/*
 * Tests a hexagonal board on small hand-made layouts: its shape, its edges, what a step costs,
 * which tiles and routes a character can reach, and simple tile queries. Untouched edges are grass
 * at 2 points a step, which is the base for most of the expected sums. Edges are changed through
 * the board so that both neighbours agree, and occupants are set directly on tiles. Several tests
 * pin the order of results as well as their content, because callers see that order.
 */
#include "core/rules/board.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "core/rules/character.hpp"

namespace quillon {
namespace {

using Kind = Terrain::Kind;
using Route = std::vector<HexCoord>;

// Builds a plain character with default stats, whose move of 3 gives 4 movement points. Fields in
// extra replace whole top-level entries, so passing stats with only a move leaves the other stats
// to their defaults.
Character walker(const nlohmann::json& extra = nlohmann::json::object()) {
  nlohmann::json entry{{"id", "walker"}};
  if (extra.is_object()) entry.update(extra);
  return Character::from_dict(entry);
}

void place(Board& board, HexCoord coord, int index) { board.get_tile(coord)->occupant = index; }

TEST(Board, BuiltInQMajorOrderAndShrinksRingByRing) {
  Board board(4);
  EXPECT_EQ(board.size(), 61);
  EXPECT_EQ(board.all_coords(), Hex::spiral({0, 0}, 4));
  const auto removed = board.remove_outer_ring();
  // Ring 4 holds 6 * 4 = 24 tiles, so 61 falls to 37 and the radius to 3.
  EXPECT_EQ(removed.size(), 24u);
  EXPECT_EQ(board.radius(), 3);
  EXPECT_EQ(board.size(), 37);
  EXPECT_FALSE(board.has({4, 0}));
  EXPECT_EQ(board.all_coords(), Hex::spiral({0, 0}, 3));
  Board single(0);
  // Radius 0 means a board without tiles, not a lone centre, and shrinking it is harmless and
  // removes nothing.
  EXPECT_EQ(single.size(), 0);
  EXPECT_TRUE(single.remove_outer_ring().empty());
}

TEST(Board, SharedEdgesStayEqualAndMismatchesAreReportedFromBothSides) {
  Board board(2);
  board.set_shared_edge({0, 0}, Hex::NE, Kind::RIVER);
  board.set_shared_edge({2, 0}, Hex::SE, Kind::WALLS);  // rim edge: one side only
  EXPECT_EQ(board.edge_terrain({1, -1}, Hex::SW), Kind::RIVER);
  EXPECT_TRUE(board.validate_edges().empty());
  // Writes to one tile directly, bypassing set_shared_edge, so the neighbour at (0, 1) still says
  // grass. That single disagreement is listed twice, once from each tile, with mine and theirs
  // swapped in meaning.
  board.get_tile({0, 0})->set_edge(Hex::S, Kind::ROCKS);
  const auto problems = board.validate_edges();
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].coord, (HexCoord{0, 0}));
  EXPECT_EQ(problems[0].direction, Hex::S);
  EXPECT_EQ(problems[0].mine, "rocks");
  EXPECT_EQ(problems[0].theirs, "grass");
  EXPECT_EQ(problems[1].coord, (HexCoord{0, 1}));
}

TEST(Board, StepCostsFollowTerrainTraversalAndAffinity) {
  Board board(2);
  board.set_shared_edge({0, 0}, Hex::N, Kind::WALLS);
  board.set_shared_edge({0, 0}, Hex::NE, Kind::RIVER);
  board.set_shared_edge({0, 0}, Hex::SE, Kind::ROCKS);
  board.set_shared_edge({0, 0}, Hex::S, Kind::ROAD);
  struct Case {
    nlohmann::json who;
    int direction;
    double cost;
  };
  // A fast walker (6 movement points) pays the terrain's full price; slower walkers pay at
  // most their whole movement, so a river takes them a full turn but never shuts them in.
  const std::vector<Case> cases{
      {{}, Hex::N, Terrain::IMPASSABLE},
      {{{"traversal", {"walls"}}}, Hex::N, 1.0},
      {{}, Hex::NE, 6.0},
      {{{"affinity", {"river"}}}, Hex::NE, 3.0},
      {{{"traversal", {"rivers"}}}, Hex::NE, 2.0},
      {{{"traversal", {"rivers"}}, {"affinity", {"river"}}}, Hex::NE, 2.0},
      {{}, Hex::SE, 4.0},
      {{{"affinity", {"rocks"}}}, Hex::SE, 2.0},
      {{{"traversal", {"rocks"}}}, Hex::SE, 2.0},
      {{}, Hex::S, 1.0},
      {{}, Hex::SW, 2.0},
      {{{"stats", {{"move", 3}}}}, Hex::NE, 4.0},
      {{{"stats", {{"move", 2}}}}, Hex::NE, 3.0},
      {{{"stats", {{"move", 2}}}}, Hex::SE, 3.0},
      {{{"stats", {{"move", 2}}}}, Hex::SW, 2.0},
      {{{"stats", {{"move", 2}}}, {"traversal", {"walls"}}}, Hex::N, 1.0},
  };
  for (const auto& c : cases) {
    // The base move of 5 gives 6 points; a case with its own stats replaces it. With move 2 there
    // are 3 points, so rocks at 4 and a river at 6 both cost 3, while grass stays at 2. A default
    // case is null JSON, which update() would reject, hence the check.
    nlohmann::json who{{"stats", {{"move", 5}}}};
    if (c.who.is_object()) who.update(c.who);
    EXPECT_DOUBLE_EQ(board.step_cost({0, 0}, c.direction, walker(who)), c.cost)
        << who.dump() << " direction " << c.direction;
  }
  EXPECT_DOUBLE_EQ(board.step_cost({2, 0}, Hex::SE, walker()), Terrain::IMPASSABLE);  // off the board
}

TEST(Board, OtherCharactersBlockEvenWallWalkers) {
  Board board(2);
  // Crossing walls lifts the terrain rule only; an occupied tile still blocks this character.
  const Character ghost = walker({{"traversal", {"walls"}}});
  place(board, {0, 0}, 0);
  place(board, {1, 0}, 1);
  const auto reach = board.reachable({0, 0}, 4.0, ghost);
  // The start is included at cost 0 although the walker's own marker occupies it, so occupancy
  // must not be tested on the starting tile.
  EXPECT_TRUE(reach.contains({0, 0}));
  EXPECT_DOUBLE_EQ(reach.cost({0, 0}), 0.0);
  EXPECT_FALSE(reach.contains({1, 0}));
  EXPECT_DOUBLE_EQ(board.step_cost({0, 0}, Hex::SE, ghost), Terrain::IMPASSABLE);
  EXPECT_TRUE(std::isinf(board.path_cost({{0, 0}, {1, 0}, {2, 0}}, ghost)));
  EXPECT_TRUE(std::isinf(board.path_cost({{0, 0}, {2, 0}}, ghost)));  // not neighbours
  EXPECT_DOUBLE_EQ(board.path_cost({{0, 0}}, ghost), 0.0);
  // Two grass steps around the occupied tile: 2 + 2 = 4.
  EXPECT_DOUBLE_EQ(board.path_cost({{0, 0}, {0, 1}, {1, 1}}, ghost), 4.0);
}

TEST(Board, ReachableKeepsCheapestCostsWithinTheBudget) {
  Board board(3);
  // A budget of 0 still yields the starting tile, so the result is not empty.
  const auto nothing = board.reachable({0, 0}, 0.0, walker());
  ASSERT_EQ(nothing.size(), 1u);
  EXPECT_EQ(nothing.begin()->coord, (HexCoord{0, 0}));
  board.set_shared_edge({0, 0}, Hex::SE, Kind::ROAD);
  board.set_shared_edge({1, 0}, Hex::SE, Kind::ROAD);
  const auto reach = board.reachable({0, 0}, 2.0, walker());
  EXPECT_DOUBLE_EQ(reach.cost({1, 0}), 1.0);
  // Two road steps cost 1 + 1 = 2 and just fit the budget, which is inclusive. On grass (0, -2)
  // would cost 4 and stays out.
  EXPECT_DOUBLE_EQ(reach.cost({2, 0}), 2.0);
  EXPECT_DOUBLE_EQ(reach.cost({0, -1}), 2.0);
  EXPECT_FALSE(reach.contains({0, -2}));
  EXPECT_EQ(reach.size(), 8u);  // centre, six neighbours, and (2, 0) along the road
}

TEST(Board, EqualCostRoutesComeOutInSearchOrder) {
  Board board(3);
  // (1, 1) lies two grass steps away along two routes: through (1, 0) or through (0, 1).
  // The frontier expands (1, 0) first (SE before S), and its arrival stays.
  EXPECT_EQ(board.find_path({0, 0}, {1, 1}, 4.0, walker()), (Route{{0, 0}, {1, 0}, {1, 1}}));
  const auto routes = board.alternative_paths({0, 0}, {1, 1}, 4.0, walker());
  EXPECT_EQ(routes, (std::vector<Route>{{{0, 0}, {1, 0}, {1, 1}}, {{0, 0}, {0, 1}, {1, 1}}}));

  // Three steps SE, SE, S in any order: (2, 0) is expanded before (1, 1) because it joined
  // the frontier first, so the cheapest route turns south last; each detour avoids one
  // inner tile of it in route order.
  const auto far = board.alternative_paths({0, 0}, {2, 1}, 8.0, walker());
  // Avoiding (1, 0) gives the second route and avoiding (2, 0) the third. Each takes three grass
  // steps, so all cost 6 of the 8 points.
  EXPECT_EQ(far, (std::vector<Route>{{{0, 0}, {1, 0}, {2, 0}, {2, 1}},
                                     {{0, 0}, {0, 1}, {1, 1}, {2, 1}},
                                     {{0, 0}, {1, 0}, {1, 1}, {2, 1}}}));
  // The last argument caps the number of routes, here dropping the third.
  EXPECT_EQ(board.alternative_paths({0, 0}, {2, 1}, 8.0, walker(), 2).size(), 2u);
}

TEST(Board, RoutesToItselfNeighboursAndOutOfReach) {
  Board board(3);
  EXPECT_EQ(board.find_path({1, 1}, {1, 1}, 0.0, walker()), (Route{{1, 1}}));
  // A route to the tile one stands on exists for find_path as that single tile, but there is
  // nothing to choose between, so alternative_paths gives none.
  EXPECT_TRUE(board.alternative_paths({1, 1}, {1, 1}, 5.0, walker()).empty());
  // Three grass steps cost 6, far over a budget of 2; an unreachable goal is reported as an empty
  // route.
  EXPECT_TRUE(board.find_path({0, 0}, {3, 0}, 2.0, walker()).empty());
  EXPECT_TRUE(board.alternative_paths({0, 0}, {3, 0}, 2.0, walker()).empty());
  // A direct step has no inner tile to avoid, so no detour is looked for, even though one through
  // (1, -1) would cost 4 and fit the budget.
  EXPECT_EQ(board.alternative_paths({0, 0}, {1, 0}, 5.0, walker()).size(), 1u);
  place(board, {1, 0}, 2);
  // An occupied goal cannot be entered, so it has no route either.
  EXPECT_TRUE(board.find_path({0, 0}, {1, 0}, 5.0, walker()).empty());
}

TEST(Board, DetoursMayCostMoreButStayWithinTheBudget) {
  Board board(3);
  board.set_shared_edge({0, 0}, Hex::SE, Kind::ROAD);
  board.set_shared_edge({1, 0}, Hex::SE, Kind::ROAD);
  const Character c = walker();
  EXPECT_EQ(board.alternative_paths({0, 0}, {2, 0}, 5.0, c).size(), 1u);  // every detour costs 6
  // The road route costs 1 + 1 = 2. With (1, 0) avoided, the way round needs three grass steps, 6
  // points, so it appears at a budget of 6 and not at 5.
  const auto routes = board.alternative_paths({0, 0}, {2, 0}, 6.0, c);
  ASSERT_EQ(routes.size(), 2u);
  EXPECT_DOUBLE_EQ(board.path_cost(routes[0], c), 2.0);
  EXPECT_DOUBLE_EQ(board.path_cost(routes[1], c), 6.0);
  // The tile held for the detour search is given back.
  EXPECT_FALSE(board.get_tile({1, 0})->is_occupied());
}

TEST(Board, ConnectedRegionStopsAtWallsAndOptionallyAtRivers) {
  Board board(1);
  for (int direction = 0; direction < Hex::SIDES; ++direction) {
    // The river to the north is the centre's only way out; the other five sides are walls.
    board.set_shared_edge({0, 0}, direction, direction == Hex::N ? Kind::RIVER : Kind::WALLS);
  }
  // The outer ring still joins up around the walled centre.
  EXPECT_EQ(board.connected_region({0, 0}).size(), 1u);
  // Passing true lets the search wade rivers: it leaves through (0, -1) and then walks the ring to
  // reach all 7 tiles. The start is listed first and the tile it entered next, so order follows
  // discovery.
  const auto with_rivers = board.connected_region({0, 0}, true);
  EXPECT_EQ(with_rivers.size(), 7u);
  EXPECT_EQ(with_rivers[0], (HexCoord{0, 0}));
  EXPECT_EQ(with_rivers[1], (HexCoord{0, -1}));
}

TEST(Board, OccupiedWithinIsQMajorNotByDistance) {
  Board board(3);
  place(board, {0, 0}, 0);
  place(board, {0, -1}, 1);
  place(board, {-2, 1}, 2);
  place(board, {3, 0}, 3);
  // The tile asked about is left out although it is occupied, and (3, 0) is beyond distance 2. The
  // tile at (-2, 1) comes first because its q is lower, even though (0, -1) is nearer.
  EXPECT_EQ(board.occupied_within({0, 0}, 2), (Route{{-2, 1}, {0, -1}}));
}

TEST(Board, AbilityQueries) {
  Board board(2);
  board.get_tile({1, 0})->ability = TileAbility::LOOT;
  board.get_tile({-1, 0})->ability = TileAbility::LOOT;
  board.get_tile({0, 1})->ability = TileAbility::MAGNET;
  // Results follow board order, lowest q first, not the order in which the abilities were placed.
  EXPECT_EQ(board.tiles_with_ability(TileAbility::LOOT), (Route{{-1, 0}, {1, 0}}));
  // Abilities that no tile has are absent from the map, not listed with a zero.
  EXPECT_EQ(board.ability_counts(), (std::map<std::string, int>{{"loot", 2}, {"magnet", 1}}));
}

}  // namespace
}  // namespace quillon
