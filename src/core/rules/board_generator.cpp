/*
 * Builds a random board from a seed by giving terrain to edges in stages and then placing
 * abilities and start tiles. The stages share two flags per edge, assigned and locked, and change
 * terrain through write_edge, which refuses a locked edge, so what is carved first wins. Landmarks
 * come first, then roads, rivers and walls, a random fill for the rest, and a repair that opens
 * walls to join cut-off tiles to the centre. The random draws come from one generator, so their
 * order is part of what a seed produces.
 */
#include "core/rules/board_generator.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <set>

#include "core/base/format.hpp"
#include "core/rules/game_config.hpp"
#include "core/hex/hex.hpp"
#include "core/base/log.hpp"

namespace quillon {

namespace {

constexpr HexCoord CENTRE{0, 0};
constexpr double ROAD_HEADS_FOR_GOAL = 0.75;
constexpr double RIVER_AMPLITUDE_PER_RADIUS = 0.35;
constexpr double RIVER_OFFSET_PER_RADIUS = 0.5;
constexpr double RIVER_FIRST_FREQUENCY = 0.35;
constexpr double RIVER_SECOND_FREQUENCY = 0.11;
// An outline of 40 wall edges gets 40 / 8 = 5 gates; one of 10 would get 1 and is raised to
// MIN_GATES.
constexpr int WALL_EDGES_PER_GATE = 8;
constexpr int MIN_GATES = 2;

int distance_from_centre(HexCoord coord) { return Hex::distance(coord, CENTRE); }

}  // namespace

// Clears what an earlier run left before the stages start, since they build on empty flags and
// lists. The returned reference is to the generator's own board, which the next call overwrites.
const Board& BoardGenerator::generate(int player_count, std::uint64_t seed_value) {
  rng_.reseed(seed_value);
  radius_ = GameConfig::radius_for_players(player_count);
  board_ = Board(radius_);
  landmarks_.clear();
  start_positions_.clear();
  repairs_ = 0;

  const int side = 2 * radius_ + 1;
  // One slot per cell and direction over the whole square, so an edge key indexes the flags
  // directly. assigned_ says that a terrain was chosen, locked_ that write_edge must leave it
  // alone.
  assigned_.assign(static_cast<std::size_t>(side * side * Hex::SIDES), 0);
  locked_.assign(assigned_.size(), 0);
  distinct_edges_.clear();
  // The two sides of a shared edge have the same key, so it is listed once. At radius 1 the 7
  // tiles have 42 sides, which form 12 shared edges and 18 rim edges, 30 in all.
  std::vector<char> counted(assigned_.size(), 0);
  for (const auto& tile : board_.tiles()) {
    for (int direction = 0; direction < Hex::SIDES; ++direction) {
      const auto key = static_cast<std::size_t>(edge_key(tile.coord, direction));
      if (counted[key]) continue;
      counted[key] = 1;
      distinct_edges_.push_back({tile.coord, direction, static_cast<int>(key)});
    }
  }
  total_edges_ = static_cast<int>(distinct_edges_.size());

  place_landmarks();
  carve_roads();
  carve_rivers();
  carve_walls();
  fill_remaining();
  repair_connectivity();
  assign_abilities();
  choose_start_positions(player_count);

  const auto problems = board_.validate_edges();
  if (!problems.empty()) {
    std::string first;
    for (std::size_t i = 0; i < problems.size() && i < 3; ++i) {
      if (i > 0) first += ", ";
      first += problems[i].to_string();
    }
    Log::error(format("Board generation broke the shared-edge invariant: %s", first.c_str()));
  }
  Log::info(format("Board: %d tiles, radius %d, %d connectivity repairs", board_.size(), radius_,
                   repairs_));
  return board_;
}

int BoardGenerator::cell(HexCoord coord) const {
  const int side = 2 * radius_ + 1;
  return (coord.q + radius_) * side + (coord.r + radius_);
}

// An edge between two tiles belongs to the smaller coordinate (q, then r); a rim edge to its tile.
int BoardGenerator::edge_key(HexCoord coord, int direction) const {
  // Seen from (1,0), the edge to (0,0) is stored under (0,0) with the opposite direction, the same
  // key that (0,0) finds for it. The has() test matters at the rim, since an owner off the board
  // would have no valid cell.
  HexCoord owner = coord;
  int owner_direction = direction;
  const HexCoord neighbour = Hex::neighbor(coord, direction);
  if (board_.has(neighbour) && neighbour < coord) {
    owner = neighbour;
    owner_direction = Hex::opposite_edge(direction);
  }
  return cell(owner) * Hex::SIDES + owner_direction;
}

// Returns false and changes nothing on a locked edge. Otherwise both sides of the edge are
// written, while its flags are kept once, under the shared key.
bool BoardGenerator::write_edge(HexCoord coord, int direction, Terrain::Kind kind, bool lock) {
  const auto key = static_cast<std::size_t>(edge_key(coord, direction));
  if (locked_[key]) return false;
  board_.set_shared_edge(coord, direction, kind);
  assigned_[key] = 1;
  if (lock) locked_[key] = 1;
  return true;
}

// Unlocks the tile's edges first so that write_edge cannot refuse them, then locks them in the new
// terrain. The neighbours' sides of these edges change as well.
void BoardGenerator::make_uniform(HexCoord coord, Terrain::Kind kind) {
  for (int direction = 0; direction < Hex::SIDES; ++direction) {
    locked_[static_cast<std::size_t>(edge_key(coord, direction))] = 0;
  }
  for (int direction = 0; direction < Hex::SIDES; ++direction) write_edge(coord, direction, kind, true);
}

// Share of the distinct edges that were given this terrain: 6 of 30 gives 0.2. Edges not yet
// assigned are left out, because a new board starts as grass and they would count as such.
double BoardGenerator::coverage(Terrain::Kind kind) const {
  if (total_edges_ == 0) return 0.0;
  int count = 0;
  for (const Edge& edge : distinct_edges_) {
    if (assigned_[static_cast<std::size_t>(edge.key)] &&
        board_.edge_terrain(edge.coord, edge.direction) == kind) {
      ++count;
    }
  }
  return static_cast<double>(count) / total_edges_;
}

std::map<std::string, double> BoardGenerator::terrain_shares() const {
  std::map<std::string, double> shares;
  for (Terrain::Kind kind : Terrain::ALL) shares[std::string(Terrain::name_of(kind))] = 0.0;
  if (total_edges_ == 0) return shares;
  for (const Edge& edge : distinct_edges_) {
    shares[std::string(Terrain::name_of(board_.edge_terrain(edge.coord, edge.direction)))] += 1.0;
  }
  for (auto& [name, share] : shares) share /= total_edges_;
  return shares;
}

std::vector<HexCoord> BoardGenerator::main_region() const {
  return board_.connected_region(CENTRE, true);
}

// Runs before the carving so that the landmarks' edges are already locked. Sites are handed out
// from the front of the list, so when there are too few, the fortresses go short first.
void BoardGenerator::place_landmarks() {
  make_uniform(CENTRE, Terrain::Kind::ROAD);
  board_.get_tile(CENTRE)->landmark = Landmark::CROSSROADS;
  landmarks_.emplace_back(CENTRE, Landmark::CROSSROADS);

  std::vector<std::pair<Landmark, Terrain::Kind>> wanted;
  for (int i = 0; i < GameConfig::LANDMARK_SANCTUARY_COUNT; ++i) {
    wanted.emplace_back(Landmark::SANCTUARY, Terrain::Kind::GRASS);
  }
  for (int i = 0; i < GameConfig::LANDMARK_FORTRESS_COUNT; ++i) {
    wanted.emplace_back(Landmark::FORTRESS, Terrain::Kind::ROCKS);
  }

  auto sites = select_sites(PREFERRED_LANDMARK_SEPARATION);
  // The second choice replaces the first and shuffles afresh, which also moves the random sequence
  // on.
  if (sites.size() < wanted.size()) sites = select_sites(MIN_LANDMARK_SEPARATION);
  if (sites.size() < wanted.size()) {
    Log::warn(format("Only placed %d of %d landmarks on radius %d", static_cast<int>(sites.size()),
                     static_cast<int>(wanted.size()), radius_));
  }
  for (std::size_t i = 0; i < sites.size() && i < wanted.size(); ++i) {
    make_uniform(sites[i], wanted[i].second);
    board_.get_tile(sites[i])->landmark = wanted[i].first;
    landmarks_.emplace_back(sites[i], wanted[i].first);
  }
}

// Takes shuffled candidates in turn if they are far enough from those already chosen. An early
// pick can rule out several others, so the result may be shorter than wanted.
std::vector<HexCoord> BoardGenerator::select_sites(int separation) {
  const auto wanted = static_cast<std::size_t>(GameConfig::LANDMARK_SANCTUARY_COUNT +
                                               GameConfig::LANDMARK_FORTRESS_COUNT);
  std::vector<HexCoord> candidates;
  for (const auto& tile : board_.tiles()) {
    const int distance = distance_from_centre(tile.coord);
    // Keeps the sites away from the centre and off the outermost ring: separation 3 on radius 6
    // allows distances 3 to 5.
    if (distance >= separation && distance <= radius_ - 1) candidates.push_back(tile.coord);
  }
  rng_.shuffle(candidates);
  std::vector<HexCoord> chosen;
  for (HexCoord candidate : candidates) {
    if (chosen.size() >= wanted) break;
    if (board_.get_tile(candidate)->landmark) continue;
    const bool spaced = std::all_of(chosen.begin(), chosen.end(), [&](HexCoord other) {
      return Hex::distance(candidate, other) >= separation;
    });
    if (spaced) chosen.push_back(candidate);
  }
  return chosen;
}

// Sends roads from random rim tiles towards the tile opposite until the target share is reached or
// the attempts run out. The share is measured between roads, so the last one can overshoot it.
void BoardGenerator::carve_roads() {
  std::vector<HexCoord> rim;
  for (const auto& tile : board_.tiles()) {
    if (distance_from_centre(tile.coord) == radius_) rim.push_back(tile.coord);
  }
  if (rim.empty()) return;
  for (int attempt = 0; attempt < MAX_CARVE_ATTEMPTS; ++attempt) {
    if (coverage(Terrain::Kind::ROAD) >= ROAD_TARGET) return;
    HexCoord current = rim[rng_.pick_index(rim.size())];
    const HexCoord goal{-current.q, -current.r};
    // The straight way to the mirrored tile takes 2 * radius_ steps, so this bound leaves as many
    // again for detours. A road that uses them up ends where it is.
    for (int step = 0; step < 4 * radius_; ++step) {
      std::vector<int> options;
      for (int direction = 0; direction < Hex::SIDES; ++direction) {
        if (board_.has(Hex::neighbor(current, direction))) options.push_back(direction);
      }
      if (options.empty()) break;
      int chosen = options.front();
      if (rng_.randf() < ROAD_HEADS_FOR_GOAL) {
        int nearest = std::numeric_limits<int>::max();
        for (int direction : options) {
          const int distance = Hex::distance(Hex::neighbor(current, direction), goal);
          if (distance < nearest) {
            nearest = distance;
            chosen = direction;
          }
        }
      } else {
        chosen = options[rng_.pick_index(options.size())];
      }
      // A locked edge keeps its terrain; the road runs on regardless.
      write_edge(current, chosen, Terrain::Kind::ROAD, true);
      current = Hex::neighbor(current, chosen);
      if (current == goal) break;
    }
  }
}

// Lays a line across the board with a random heading and offset, bends it with two sine waves and
// turns the edges it separates into river. At radius 10 the offset lies between -5 and 5, and the
// waves reach 3.5 and 1.75. Edges already locked by roads or landmarks keep their terrain, which
// leaves gaps in the river.
void BoardGenerator::carve_rivers() {
  const double two_pi = 2.0 * std::numbers::pi;
  for (int attempt = 0; attempt < MAX_CARVE_ATTEMPTS; ++attempt) {
    if (coverage(Terrain::Kind::RIVER) >= RIVER_TARGET) return;
    const double theta = rng_.randf_range(0.0, two_pi);
    const double phase_a = rng_.randf_range(0.0, two_pi);
    const double phase_b = rng_.randf_range(0.0, two_pi);
    const double offset = rng_.randf_range(-RIVER_OFFSET_PER_RADIUS * radius_,
                                           RIVER_OFFSET_PER_RADIUS * radius_);
    const double amplitude = RIVER_AMPLITUDE_PER_RADIUS * radius_;
    const double nx = std::cos(theta);
    const double ny = std::sin(theta);
    // The river runs where this wavy field changes sign, right across the board.
    auto field = [&](HexCoord coord) {
      const ScreenPoint p = Hex::to_pixel(coord, 1.0);
      const double along = p.x * nx + p.y * ny;
      const double across = -p.x * ny + p.y * nx;
      return along + amplitude * std::sin(RIVER_FIRST_FREQUENCY * across + phase_a) +
             0.5 * amplitude * std::sin(RIVER_SECOND_FREQUENCY * across + phase_b) - offset;
    };
    // Each tile's field once, looked up by cell for both sides of every edge.
    std::vector<double> fields(static_cast<std::size_t>((2 * radius_ + 1) * (2 * radius_ + 1)));
    for (const auto& tile : board_.tiles()) fields[static_cast<std::size_t>(cell(tile.coord))] = field(tile.coord);
    for (const auto& tile : board_.tiles()) {
      const bool mine = fields[static_cast<std::size_t>(cell(tile.coord))] >= 0.0;
      for (int direction = 0; direction < Hex::SIDES; ++direction) {
        const HexCoord neighbour = Hex::neighbor(tile.coord, direction);
        if (!board_.has(neighbour)) continue;
        const bool theirs = fields[static_cast<std::size_t>(cell(neighbour))] >= 0.0;
        if (mine != theirs) write_edge(tile.coord, direction, Terrain::Kind::RIVER, true);
      }
    }
  }
}

// Each attempt walls off the tiles around a random centre and then opens gates in that wall.
// Centres lie at least two rings inside the rim; a board too small to have one gets no walls.
void BoardGenerator::carve_walls() {
  std::vector<HexCoord> centres;
  for (const auto& tile : board_.tiles()) {
    if (distance_from_centre(tile.coord) <= radius_ - 2) centres.push_back(tile.coord);
  }
  if (centres.empty()) return;
  const auto tiles = board_.all_coords();
  for (int attempt = 0; attempt < MAX_CARVE_ATTEMPTS; ++attempt) {
    if (coverage(Terrain::Kind::WALLS) >= WALLS_TARGET) return;
    const HexCoord centre = centres[rng_.pick_index(centres.size())];
    // With radius_ 9 this draws from 2 to 4. The max keeps the range valid on small boards, where
    // radius_ / 2 falls below 2.
    const int enclosure_radius =
        static_cast<int>(rng_.randi_range(2, std::max(2, radius_ / 2)));
    std::vector<std::pair<HexCoord, int>> outline;
    for (HexCoord coord : tiles) {
      const bool inside = Hex::distance(coord, centre) <= enclosure_radius;
      for (int direction = 0; direction < Hex::SIDES; ++direction) {
        const HexCoord neighbour = Hex::neighbor(coord, direction);
        if (!board_.has(neighbour)) continue;
        if (inside == (Hex::distance(neighbour, centre) <= enclosure_radius)) continue;
        // Lists just the edges this enclosure turned into wall. A shared edge is met from both
        // tiles, but the second write is refused, so it cannot take up two gate places.
        if (write_edge(coord, direction, Terrain::Kind::WALLS, true)) outline.emplace_back(coord, direction);
      }
    }
    rng_.shuffle(outline);
    const int gates = std::max(MIN_GATES, static_cast<int>(outline.size()) / WALL_EDGES_PER_GATE);
    for (std::size_t i = 0; i < outline.size() && static_cast<int>(i) < gates; ++i) {
      const auto [coord, direction] = outline[i];
      // The wall was locked a moment ago and would refuse the gate. The gate is locked in turn, so
      // a later enclosure cannot close it.
      locked_[static_cast<std::size_t>(edge_key(coord, direction))] = 0;
      write_edge(coord, direction, Terrain::Kind::ROAD, true);
    }
  }
}

// Gives the edges that no stage has claimed grass or rocks at random. The second tile of a shared
// edge finds it assigned and draws no number.
void BoardGenerator::fill_remaining() {
  for (const auto& tile : board_.all_coords()) {
    for (int direction = 0; direction < Hex::SIDES; ++direction) {
      if (assigned_[static_cast<std::size_t>(edge_key(tile, direction))]) continue;
      const Terrain::Kind kind = rng_.randf() < GRASS_SHARE_OF_REMAINDER ? Terrain::Kind::GRASS
                                                                          : Terrain::Kind::ROCKS;
      write_edge(tile, direction, kind, false);
    }
  }
}

void BoardGenerator::repair_connectivity() {
  // The tiles within `limit` of the centre that can be walked to from it without crossing
  // a wall or leaving them; rivers count as open.
  const auto region_within = [this](int limit) {
    std::vector<HexCoord> region{CENTRE};
    std::set<HexCoord> seen{CENTRE};
    std::vector<HexCoord> stack{CENTRE};
    while (!stack.empty()) {
      const HexCoord at = stack.back();
      stack.pop_back();
      for (int direction = 0; direction < Hex::SIDES; ++direction) {
        const HexCoord next = Hex::neighbor(at, direction);
        if (!board_.has(next) || Hex::distance(next, CENTRE) > limit || seen.count(next) != 0) {
          continue;
        }
        if (board_.edge_terrain(at, direction) == Terrain::Kind::WALLS) continue;
        seen.insert(next);
        region.push_back(next);
        stack.push_back(next);
      }
    }
    return region;
  };
  // Opens the first wall in board order between the region and a tile outside it, until
  // every tile within `limit` is in the region.
  const auto repair_within = [this, &region_within](int limit) {
    int wanted = 0;
    for (const auto& tile : board_.tiles()) wanted += Hex::distance(tile.coord, CENTRE) <= limit;
    for (int pass = 0; pass < MAX_REPAIR_PASSES; ++pass) {
      const auto region = limit >= radius_ ? main_region() : region_within(limit);
      if (static_cast<int>(region.size()) == wanted) return;
      const std::set<HexCoord> inside(region.begin(), region.end());
      bool repaired = false;
      for (const auto& tile : board_.tiles()) {
        if (inside.count(tile.coord) != 0 || Hex::distance(tile.coord, CENTRE) > limit) continue;
        for (int direction = 0; direction < Hex::SIDES && !repaired; ++direction) {
          if (inside.count(Hex::neighbor(tile.coord, direction)) == 0) continue;
          // Rivers count as open here, so the edge in the way is a wall.
          locked_[static_cast<std::size_t>(edge_key(tile.coord, direction))] = 0;
          write_edge(tile.coord, direction, Terrain::Kind::GRASS, false);
          ++repairs_;
          repaired = true;
        }
        if (repaired) break;
      }
      if (!repaired) return;
    }
  };
  repair_within(radius_);
  // The collapse ends on the tiles within its last radius; walls that split those would
  // leave the last sides unable ever to meet. Boards already whole there stay as they are.
  if (radius_ > GameConfig::BOARD_COLLAPSE_MIN_RADIUS) {
    // This can open more walls but closes none, so what the first call joined stays joined.
    repair_within(GameConfig::BOARD_COLLAPSE_MIN_RADIUS);
  }
}

// Shuffles the tiles without a landmark and deals abilities out from that pool: gold mines first,
// because they need distance from each other, then the rest in table order.
void BoardGenerator::assign_abilities() {
  std::vector<HexCoord> pool;
  for (const auto& tile : board_.tiles()) {
    if (!tile.landmark) pool.push_back(tile.coord);
  }
  rng_.shuffle(pool);
  const int tile_count = board_.size();
  auto share_of_tiles = [tile_count](double weight) {
    // A weight of 0.05 on 91 tiles is 4.55 and gives 5.
    return static_cast<int>(std::round(weight * tile_count));
  };

  double gold_mine_weight = 0.0;
  for (const auto& [ability, weight] : GameConfig::ABILITY_WEIGHTS) {
    if (ability == TileAbility::GOLD_MINE) gold_mine_weight = weight;
  }
  const int separation = GameConfig::GOLD_MINE_MIN_SEPARATION;
  std::vector<HexCoord> mines;
  std::vector<char> is_mine(pool.size(), 0);
  const int mine_count = share_of_tiles(gold_mine_weight);
  for (int placed = 0; placed < mine_count; ++placed) {
    int best_index = -1;
    int best_score = -1;
    for (std::size_t i = 0; i < pool.size(); ++i) {
      if (is_mine[i]) continue;
      // Starts at the separation, so greater distances count the same: with a separation of 3, a
      // tile 5 away scores 3 and is taken at once. If no tile reaches that, the one farthest from
      // its nearest mine wins.
      int nearest = separation;
      for (HexCoord mine : mines) nearest = std::min(nearest, Hex::distance(pool[i], mine));
      if (nearest > best_score) {
        best_score = nearest;
        best_index = static_cast<int>(i);
      }
      if (nearest >= separation) break;
    }
    if (best_index < 0) break;
    is_mine[static_cast<std::size_t>(best_index)] = 1;
    mines.push_back(pool[static_cast<std::size_t>(best_index)]);
    board_.get_tile(pool[static_cast<std::size_t>(best_index)])->ability = TileAbility::GOLD_MINE;
  }

  // Shared by the abilities that follow, so a tile gets at most one. When the pool runs out,
  // abilities later in the table go short, whatever their count.
  std::size_t cursor = 0;
  for (const auto& [ability, weight] : GameConfig::ABILITY_WEIGHTS) {
    if (ability == TileAbility::GOLD_MINE) continue;
    int count = share_of_tiles(weight);
    if (ability == TileAbility::LOOT) {
      count = std::max(count, GameConfig::loot_minimum_for_radius(radius_));
    }
    for (int given = 0; given < count;) {
      while (cursor < pool.size() && is_mine[cursor]) ++cursor;
      if (cursor >= pool.size()) break;
      board_.get_tile(pool[cursor])->ability = ability;
      ++cursor;
      ++given;
    }
  }
}

// Prefers tiles of the two outer rings that are joined to the centre, falls back on that whole
// region, and then on the whole board, where landmark tiles count as well. The first start tile is
// a random candidate; the others are spread out from it.
void BoardGenerator::choose_start_positions(int player_count) {
  const auto region = main_region();
  const std::set<HexCoord> inside(region.begin(), region.end());
  std::vector<HexCoord> candidates;
  for (const auto& tile : board_.tiles()) {
    if (distance_from_centre(tile.coord) >= radius_ - 1 && inside.count(tile.coord) != 0 &&
        !tile.landmark) {
      candidates.push_back(tile.coord);
    }
  }
  const auto wanted = static_cast<std::size_t>(std::max(player_count, 0));
  if (candidates.size() < wanted) {
    candidates.clear();
    for (HexCoord coord : region) {
      if (!board_.get_tile(coord)->landmark) candidates.push_back(coord);
    }
  }
  if (candidates.size() < wanted) {
    // Only reachable when the repairs ran out: every character still needs a tile of its
    // own, so the rest of the board makes up the shortfall, cut off or not.
    Log::warn(format("Only %d start tiles in the main region for %d characters",
                     static_cast<int>(candidates.size()), player_count));
    for (const auto& tile : board_.tiles()) {
      if (std::find(candidates.begin(), candidates.end(), tile.coord) == candidates.end()) {
        candidates.push_back(tile.coord);
      }
    }
  }
  if (candidates.empty() || wanted == 0) return;

  std::vector<char> taken(candidates.size(), 0);
  const auto first = rng_.pick_index(candidates.size());
  taken[first] = 1;
  start_positions_.push_back(candidates[first]);
  // Adds the candidate whose nearest start tile is farthest away: of two with nearest distances 4
  // and 7, the one with 7. A tie goes to the earlier candidate. The condition leaves at least one
  // candidate untaken, so best_index is set when the round ends.
  while (start_positions_.size() < wanted && start_positions_.size() < candidates.size()) {
    int best_index = -1;
    int best_distance = -1;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      if (taken[i]) continue;
      int nearest = std::numeric_limits<int>::max();
      for (HexCoord chosen : start_positions_) nearest = std::min(nearest, Hex::distance(candidates[i], chosen));
      if (nearest > best_distance) {
        best_distance = nearest;
        best_index = static_cast<int>(i);
      }
    }
    taken[static_cast<std::size_t>(best_index)] = 1;
    start_positions_.push_back(candidates[static_cast<std::size_t>(best_index)]);
  }
}

}  // namespace quillon
