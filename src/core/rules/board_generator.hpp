#pragma once
// Builds the board of one match from the number of characters and a seed: landmarks,
// carved roads, rivers and walled enclosures, filled edges, connectivity repairs,
// abilities and spread-out start positions. Every random choice comes from the
// generator's own Rng in a fixed order, so a seed and a count always give one board.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/rules/board.hpp"
#include "core/rules/landmarks.hpp"
#include "core/hex/hex_coord.hpp"
#include "core/base/rng.hpp"
#include "core/rules/terrain.hpp"

namespace quillon {

class BoardGenerator {
 public:
  static constexpr double ROAD_TARGET = 0.2;
  static constexpr double RIVER_TARGET = 0.15;
  static constexpr double WALLS_TARGET = 0.1;
  static constexpr double GRASS_SHARE_OF_REMAINDER = 0.35 / (0.35 + 0.2);
  static constexpr int PREFERRED_LANDMARK_SEPARATION = 3;
  static constexpr int MIN_LANDMARK_SEPARATION = 2;
  static constexpr int MAX_CARVE_ATTEMPTS = 200;
  static constexpr int MAX_REPAIR_PASSES = 200;

  // player_count counts characters (a twin pair is two); seed 0 draws a fresh seed.
  const Board& generate(int player_count, std::uint64_t seed_value = 0);

  const Board& board() const { return board_; }
  Board& board() { return board_; }
  // Landmarks in the order placed, the crossroads first.
  const std::vector<std::pair<HexCoord, Landmark>>& landmarks() const { return landmarks_; }
  // One per character, in character order.
  const std::vector<HexCoord>& start_positions() const { return start_positions_; }
  int repairs() const { return repairs_; }
  std::uint64_t seed() const { return rng_.seed(); }
  int total_edges() const { return total_edges_; }
  // Share of all distinct edges, rim edges included, that carry each terrain now.
  std::map<std::string, double> terrain_shares() const;

 private:
  // Index of a coordinate in the square of side 2R + 1 that holds the board.
  int cell(HexCoord coord) const;
  int edge_key(HexCoord coord, int direction) const;
  bool write_edge(HexCoord coord, int direction, Terrain::Kind kind, bool lock);
  void make_uniform(HexCoord coord, Terrain::Kind kind);
  double coverage(Terrain::Kind kind) const;
  std::vector<HexCoord> main_region() const;

  void place_landmarks();
  std::vector<HexCoord> select_sites(int separation);
  void carve_roads();
  void carve_rivers();
  void carve_walls();
  void fill_remaining();
  void repair_connectivity();
  void assign_abilities();
  void choose_start_positions(int player_count);

  Board board_;
  Rng rng_{1};
  int radius_ = 0;
  std::vector<std::pair<HexCoord, Landmark>> landmarks_;
  std::vector<HexCoord> start_positions_;
  // Indexed by edge_key: set at least once, and not to be changed by later passes.
  std::vector<char> assigned_;
  std::vector<char> locked_;
  // Every distinct edge once, named by its owning tile and direction.
  struct Edge {
    HexCoord coord;
    int direction = 0;
    int key = 0;
  };
  std::vector<Edge> distinct_edges_;
  int total_edges_ = 0;
  int repairs_ = 0;
};

}  // namespace quillon
