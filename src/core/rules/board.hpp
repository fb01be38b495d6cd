#pragma once
// The tiles of one match by coordinate, in board order (the q-major order they were
// created in), and every question about moving across them. The two sides of a shared
// edge always carry the same terrain as long as edges are written with set_shared_edge.

#include <map>
#include <string>
#include <vector>

#include "core/hex/hex.hpp"
#include "core/hex/hex_coord.hpp"
#include "core/rules/hex_tile.hpp"
#include "core/hex/reach_map.hpp"
#include "core/rules/terrain.hpp"

namespace quillon {

class Character;

class Board {
 public:
  struct EdgeProblem {
    HexCoord coord;
    int direction = 0;
    std::string mine;
    std::string theirs;
    std::string to_string() const;
  };

  // Radius R > 0 gives every coordinate of spiral((0, 0), R) with six GRASS edges; 0 is empty.
  explicit Board(int radius = 0);

  int radius() const { return radius_; }
  bool has(HexCoord coord) const { return index_of(coord) >= 0; }
  const HexTile* get_tile(HexCoord coord) const;
  HexTile* get_tile(HexCoord coord);
  std::vector<HexCoord> all_coords() const;
  int size() const { return static_cast<int>(tiles_.size()); }
  // In board order.
  const std::vector<HexTile>& tiles() const { return tiles_; }

  // Removes the farthest ring from (0, 0); returns the removed coordinates in board order.
  std::vector<HexCoord> remove_outer_ring();
  void set_shared_edge(HexCoord coord, int direction, Terrain::Kind kind);
  // The tile at coord must exist.
  Terrain::Kind edge_terrain(HexCoord coord, int direction) const;
  std::vector<EdgeProblem> validate_edges() const;
  std::vector<HexCoord> neighbors_in_bounds(HexCoord coord) const;

  double step_cost(HexCoord coord, int direction, const Character& character) const;
  // What crossing the edge costs the character, whoever stands beyond it; IMPASSABLE off
  // the board or where it cannot cross.
  double edge_cost(HexCoord coord, int direction, const Character& character) const;
  // What an edge of this terrain costs the character to cross.
  static double crossing_cost(Terrain::Kind kind, const Character& character);
  ReachMap reachable(HexCoord from, double movement_points, const Character& character) const;
  std::vector<HexCoord> find_path(HexCoord from, HexCoord to, double movement_points,
                                  const Character& character) const;
  std::vector<std::vector<HexCoord>> alternative_paths(HexCoord from, HexCoord to,
                                                       double movement_points,
                                                       const Character& character,
                                                       int limit = 3) const;
  // Infinite when a step is impassable or two tiles in a row are no neighbours.
  double path_cost(const std::vector<HexCoord>& path, const Character& character) const;
  // In the order first seen.
  std::vector<HexCoord> connected_region(HexCoord from, bool ignore_rivers = false) const;
  // q-major (spiral order), not by distance; excludes coord itself.
  std::vector<HexCoord> occupied_within(HexCoord coord, int hex_range) const;
  std::vector<HexCoord> tiles_with_ability(TileAbility ability) const;
  // By name, in name order, as the board report lists them.
  std::map<std::string, int> ability_counts() const;

 private:
  struct Search;

  int index_of(HexCoord coord) const;
  void rebuild_index();
  double step_cost_blocking(HexCoord coord, int direction, const Character& character,
                            HexCoord blocked) const;
  Search search(HexCoord from, HexCoord target, double movement_points, const Character& character,
                HexCoord blocked) const;
  std::vector<HexCoord> cheapest_route(HexCoord from, HexCoord to, double movement_points,
                                       const Character& character, HexCoord blocked) const;

  int radius_ = 0;
  std::vector<HexTile> tiles_;
  // Dense lookup over the square of side 2 x span + 1 around (0, 0): tile index or -1.
  int span_ = 0;
  std::vector<int> grid_;
};

}  // namespace quillon
