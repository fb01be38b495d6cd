/*
 * Holds a hexagonal board as a flat list of tiles with a dense grid from coordinate to list index,
 * and answers movement questions over it. Route and reach queries go through one uniform-cost
 * search, which asks step_cost_blocking for the price of a step, and that in turn asks
 * crossing_cost about the terrain. The search works on tile indexes, so code that changes the tile
 * list has to rebuild the grid before the next lookup, as the constructor and remove_outer_ring
 * do.
 */
#include "core/rules/board.hpp"

#include <algorithm>
#include <cassert>
#include <limits>
#include <queue>
#include <tuple>

#include "core/rules/character.hpp"
#include "core/base/format.hpp"

namespace quillon {

namespace {

// Marks a tile that has no cost yet. The start has cost 0, so zero could not serve as the mark.
constexpr double UNKNOWN = -1.0;

// Turns a route into text so that two routes can be compared as strings: (0,0), (1,0) becomes
// "0,0|1,0". The separators keep neighbouring numbers from running together.
std::string route_key(const std::vector<HexCoord>& route) {
  std::string key;
  for (std::size_t i = 0; i < route.size(); ++i) {
    if (i > 0) key += '|';
    key += format("%d,%d", route[i].q, route[i].r);
  }
  return key;
}

}  // namespace

// One uniform-cost search: best cost and predecessor per tile index, and the order in
// which tiles first received a cost.
struct Board::Search {
  std::vector<double> best;
  std::vector<int> previous;
  std::vector<int> order;
};

std::string Board::EdgeProblem::to_string() const {
  return format("{coord: %s, direction: %d, mine: %s, theirs: %s}", coord.to_string().c_str(),
                direction, mine.c_str(), theirs.c_str());
}

Board::Board(int radius) : radius_(std::max(radius, 0)) {
  if (radius_ > 0) {
    for (HexCoord coord : Hex::spiral({0, 0}, radius_)) tiles_.emplace_back(coord);
  }
  span_ = radius_;
  rebuild_index();
}

// Row q, column r of the square, both shifted by the span to start at 0: with span 2 the side is 5
// and (1,-2) lands at 3 * 5 + 0 = 15. Without the bounds test an r out of range would land in a
// neighbouring row.
int Board::index_of(HexCoord coord) const {
  if (coord.q < -span_ || coord.q > span_ || coord.r < -span_ || coord.r > span_) return -1;
  const int side = 2 * span_ + 1;
  return grid_[static_cast<std::size_t>((coord.q + span_) * side + (coord.r + span_))];
}

void Board::rebuild_index() {
  const int side = 2 * span_ + 1;
  grid_.assign(static_cast<std::size_t>(side * side), -1);
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    const HexCoord coord = tiles_[i].coord;
    grid_[static_cast<std::size_t>((coord.q + span_) * side + (coord.r + span_))] =
        static_cast<int>(i);
  }
}

// The pointer leads into the tile list, so it must not be kept across remove_outer_ring, which
// replaces that list.
const HexTile* Board::get_tile(HexCoord coord) const {
  const int index = index_of(coord);
  return index < 0 ? nullptr : &tiles_[static_cast<std::size_t>(index)];
}

HexTile* Board::get_tile(HexCoord coord) {
  const int index = index_of(coord);
  return index < 0 ? nullptr : &tiles_[static_cast<std::size_t>(index)];
}

std::vector<HexCoord> Board::all_coords() const {
  std::vector<HexCoord> result;
  result.reserve(tiles_.size());
  for (const auto& tile : tiles_) result.push_back(tile.coord);
  return result;
}

// Measures the farthest tile first: at 3, the tiles at distance 3 go and the radius becomes 2. A
// board with no tile beyond the centre is left as it is, so the last tile stays.
std::vector<HexCoord> Board::remove_outer_ring() {
  int farthest = 0;
  for (const auto& tile : tiles_) farthest = std::max(farthest, Hex::distance(tile.coord, {0, 0}));
  if (farthest == 0) return {};
  std::vector<HexCoord> removed;
  std::vector<HexTile> kept;
  kept.reserve(tiles_.size());
  for (auto& tile : tiles_) {
    if (Hex::distance(tile.coord, {0, 0}) == farthest) {
      removed.push_back(tile.coord);
    } else {
      kept.push_back(std::move(tile));
    }
  }
  tiles_ = std::move(kept);
  radius_ = std::max(farthest - 1, 0);
  // The kept tiles have new indexes now. span_ stays at its first value, so the grid keeps its
  // size and removed coordinates read as -1.
  rebuild_index();
  return removed;
}

void Board::set_shared_edge(HexCoord coord, int direction, Terrain::Kind kind) {
  HexTile* tile = get_tile(coord);
  if (tile == nullptr) return;
  tile->set_edge(direction, kind);
  // A rim edge has no second side to write.
  if (HexTile* neighbour = get_tile(Hex::neighbor(coord, direction))) {
    neighbour->set_edge(Hex::opposite_edge(direction), kind);
  }
}

Terrain::Kind Board::edge_terrain(HexCoord coord, int direction) const {
  const HexTile* tile = get_tile(coord);
  assert(tile != nullptr);
  return tile->edge(direction);
}

// A mismatch is found from both of its tiles and so appears twice, with mine and theirs swapped.
std::vector<Board::EdgeProblem> Board::validate_edges() const {
  std::vector<EdgeProblem> problems;
  for (const auto& tile : tiles_) {
    for (int direction = 0; direction < Hex::SIDES; ++direction) {
      const HexTile* neighbour = get_tile(Hex::neighbor(tile.coord, direction));
      if (neighbour == nullptr) continue;
      const Terrain::Kind mine = tile.edge(direction);
      const Terrain::Kind theirs = neighbour->edge(Hex::opposite_edge(direction));
      if (mine != theirs) {
        problems.push_back({tile.coord, direction, std::string(Terrain::name_of(mine)),
                            std::string(Terrain::name_of(theirs))});
      }
    }
  }
  return problems;
}

std::vector<HexCoord> Board::neighbors_in_bounds(HexCoord coord) const {
  std::vector<HexCoord> result;
  for (HexCoord neighbour : Hex::neighbors(coord)) {
    if (has(neighbour)) result.push_back(neighbour);
  }
  return result;
}

double Board::step_cost(HexCoord coord, int direction, const Character& character) const {
  return step_cost_blocking(coord, direction, character, NOWHERE);
}

// An occupant of the start tile does not matter, so a character can leave the tile it stands on.
// The blocked coordinate is treated like one more occupied tile.
double Board::step_cost_blocking(HexCoord coord, int direction, const Character& character,
                                 HexCoord blocked) const {
  const HexTile* tile = get_tile(coord);
  const HexCoord next = Hex::neighbor(coord, direction);
  const HexTile* neighbour = get_tile(next);
  if (tile == nullptr || neighbour == nullptr) return Terrain::IMPASSABLE;
  // Nobody moves through or onto another character, whatever its crossings.
  if (neighbour->is_occupied() || next == blocked) return Terrain::IMPASSABLE;
  return crossing_cost(tile->edge(direction), character);
}

double Board::edge_cost(HexCoord coord, int direction, const Character& character) const {
  const HexTile* tile = get_tile(coord);
  if (tile == nullptr || get_tile(Hex::neighbor(coord, direction)) == nullptr) return Terrain::IMPASSABLE;
  return crossing_cost(tile->edge(direction), character);
}

// Walls cost a flat 1 to those who can cross them, outside the cap below. Other terrain costs are
// capped at the character's movement points: a cost of 6 with 4 points becomes 4. The right to
// cross a river is tested before the free crossing, which does not help without it.
double Board::crossing_cost(Terrain::Kind kind, const Character& character) {
  switch (kind) {
    case Terrain::Kind::WALLS:
      return character.can_cross_walls() ? 1.0 : Terrain::IMPASSABLE;
    case Terrain::Kind::RIVER:
      if (!character.can_cross_rivers()) return Terrain::IMPASSABLE;
      if (character.crosses_rivers_free()) return Terrain::AFFINITY_FLOOR;
      break;
    case Terrain::Kind::ROCKS:
      if (character.crosses_rocks_free()) return Terrain::AFFINITY_FLOOR;
      break;
    case Terrain::Kind::GRASS:
    case Terrain::Kind::ROAD:
      break;
  }
  // Every character can wade and climb, but a river costs more than most can ever spend in
  // a turn: such a step takes a whole turn's movement instead of being out of reach for
  // ever, which would leave characters cut off from each other on a shrunken board.
  return std::min(Terrain::cost_for(kind, character.affinities(), GameConfig::AFFINITY_COST_MULTIPLIER),
                  character.movement_points());
}

// Spends at most movement_points. A target off the board gives goal -1, which matches no tile, so
// the search covers everything in reach. A start off the board leaves the costs UNKNOWN and the
// order empty.
Board::Search Board::search(HexCoord from, HexCoord target, double movement_points,
                            const Character& character, HexCoord blocked) const {
  Search result;
  result.best.assign(tiles_.size(), UNKNOWN);
  result.previous.assign(tiles_.size(), -1);
  const int start = index_of(from);
  if (start < 0) return result;
  const int goal = index_of(target);

  // Cheapest first; of equal costs, the entry that joined the frontier first.
  using Entry = std::tuple<double, long, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> frontier;
  long joined = 0;
  result.best[static_cast<std::size_t>(start)] = 0.0;
  result.order.push_back(start);
  frontier.emplace(0.0, joined++, start);

  while (!frontier.empty()) {
    const auto [cost, sequence, index] = frontier.top();
    frontier.pop();
    (void)sequence;
    // A tile is queued again when a cheaper way to it turns up. If it joined at 5 and later at 3,
    // the entry with 5 is stale when it comes out.
    if (cost > result.best[static_cast<std::size_t>(index)]) continue;
    // The goal leaves the queue with its final cost, so its route is settled. Other tiles may
    // still hold costs that a longer search would lower.
    if (index == goal) break;
    const HexCoord coord = tiles_[static_cast<std::size_t>(index)].coord;
    for (int direction = 0; direction < Hex::SIDES; ++direction) {
      const double step = step_cost_blocking(coord, direction, character, blocked);
      if (step == Terrain::IMPASSABLE) continue;
      const double next_cost = cost + step;
      if (next_cost > movement_points) continue;
      const int next = index_of(Hex::neighbor(coord, direction));
      double& known = result.best[static_cast<std::size_t>(next)];
      // An equal cost does not replace the earlier way, so ties are settled by the order of
      // joining and the same board gives the same route.
      if (known != UNKNOWN && next_cost >= known) continue;
      // Must come before the cost is written, because known refers to the very entry this test
      // reads.
      if (known == UNKNOWN) result.order.push_back(next);
      known = next_cost;
      result.previous[static_cast<std::size_t>(next)] = index;
      frontier.emplace(next_cost, joined++, next);
    }
  }
  return result;
}

ReachMap Board::reachable(HexCoord from, double movement_points, const Character& character) const {
  ReachMap result;
  const Search found = search(from, NOWHERE, movement_points, character, NOWHERE);
  for (int index : found.order) {
    const HexTile& tile = tiles_[static_cast<std::size_t>(index)];
    if (tile.coord != from && tile.is_occupied()) continue;
    result.add(tile.coord, found.best[static_cast<std::size_t>(index)]);
  }
  return result;
}

// Empty when either end is off the board or the goal is out of reach. When both ends are the same
// tile, the route is that one tile.
std::vector<HexCoord> Board::cheapest_route(HexCoord from, HexCoord to, double movement_points,
                                            const Character& character, HexCoord blocked) const {
  const int goal = index_of(to);
  if (goal < 0 || index_of(from) < 0) return {};
  const Search found = search(from, to, movement_points, character, blocked);
  if (found.best[static_cast<std::size_t>(goal)] == UNKNOWN) return {};
  std::vector<HexCoord> route;
  // Follows the predecessors from the goal back to the start, whose -1 ends the loop; hence the
  // reversal.
  for (int index = goal; index >= 0; index = found.previous[static_cast<std::size_t>(index)]) {
    route.push_back(tiles_[static_cast<std::size_t>(index)].coord);
  }
  std::reverse(route.begin(), route.end());
  return route;
}

std::vector<HexCoord> Board::find_path(HexCoord from, HexCoord to, double movement_points,
                                       const Character& character) const {
  return cheapest_route(from, to, movement_points, character, NOWHERE);
}

std::vector<std::vector<HexCoord>> Board::alternative_paths(HexCoord from, HexCoord to,
                                                            double movement_points,
                                                            const Character& character,
                                                            int limit) const {
  std::vector<std::vector<HexCoord>> routes;
  const auto cheapest = find_path(from, to, movement_points, character);
  if (cheapest.size() < 2) return routes;
  routes.push_back(cheapest);
  std::vector<std::string> seen{route_key(cheapest)};
  // Holding each inner tile of the cheapest route for a moment forces a detour around it.
  for (std::size_t i = 1; i + 1 < cheapest.size(); ++i) {
    // The limit counts the cheapest route too: with 3, at most two detours are added.
    if (static_cast<int>(routes.size()) >= limit) break;
    auto detour = cheapest_route(from, to, movement_points, character, cheapest[i]);
    if (detour.size() < 2) continue;
    const std::string key = route_key(detour);
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
    seen.push_back(key);
    routes.push_back(std::move(detour));
  }
  return routes;
}

// Prices the path against the board as it stands now, so an occupied tile after the first makes it
// infinite. The sum is not compared with a movement budget, and a path of fewer than two tiles
// costs 0.
double Board::path_cost(const std::vector<HexCoord>& path, const Character& character) const {
  double total = 0.0;
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    const int direction = Hex::direction_to(path[i], path[i + 1]);
    if (direction < 0) return std::numeric_limits<double>::infinity();
    const double step = step_cost(path[i], direction, character);
    if (step == Terrain::IMPASSABLE) return std::numeric_limits<double>::infinity();
    total += step;
  }
  return total;
}

// A depth-first flood that looks at terrain alone: occupants do not stop it, walls do, and rivers
// do unless they are ignored. Tiles are marked when pushed, so none enters the result twice.
std::vector<HexCoord> Board::connected_region(HexCoord from, bool ignore_rivers) const {
  std::vector<HexCoord> seen_order;
  if (!has(from)) return seen_order;
  std::vector<char> seen(tiles_.size(), 0);
  std::vector<HexCoord> stack{from};
  seen[static_cast<std::size_t>(index_of(from))] = 1;
  seen_order.push_back(from);
  while (!stack.empty()) {
    const HexCoord coord = stack.back();
    stack.pop_back();
    const HexTile* tile = get_tile(coord);
    for (int direction = 0; direction < Hex::SIDES; ++direction) {
      const HexCoord next = Hex::neighbor(coord, direction);
      const int index = index_of(next);
      if (index < 0 || seen[static_cast<std::size_t>(index)]) continue;
      const Terrain::Kind kind = tile->edge(direction);
      if (kind == Terrain::Kind::WALLS) continue;
      if (kind == Terrain::Kind::RIVER && !ignore_rivers) continue;
      seen[static_cast<std::size_t>(index)] = 1;
      seen_order.push_back(next);
      stack.push_back(next);
    }
  }
  return seen_order;
}

std::vector<HexCoord> Board::occupied_within(HexCoord coord, int hex_range) const {
  std::vector<HexCoord> result;
  for (HexCoord candidate : Hex::spiral(coord, hex_range)) {
    if (candidate == coord) continue;
    const HexTile* tile = get_tile(candidate);
    if (tile != nullptr && tile->is_occupied()) result.push_back(candidate);
  }
  return result;
}

std::vector<HexCoord> Board::tiles_with_ability(TileAbility ability) const {
  std::vector<HexCoord> result;
  for (const auto& tile : tiles_) {
    if (tile.ability == ability) result.push_back(tile.coord);
  }
  return result;
}

// Abilities that no tile has are absent from the map, not listed with 0.
std::map<std::string, int> Board::ability_counts() const {
  std::map<std::string, int> counts;
  for (const auto& tile : tiles_) {
    if (tile.ability) ++counts[std::string(TileAbilities::name(*tile.ability))];
  }
  return counts;
}

}  // namespace quillon
