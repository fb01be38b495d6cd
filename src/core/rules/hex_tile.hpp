#pragma once
// One tile of the board: the terrain of its six edges (indexed by direction), its
// ability and landmark, and who stands on it. The board keeps the two sides of a
// shared edge equal; writing one side here alone breaks that.

#include <array>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/hex/hex_coord.hpp"
#include "core/rules/landmarks.hpp"
#include "core/rules/terrain.hpp"
#include "core/rules/tile_abilities.hpp"

namespace quillon {

class HexTile {
 public:
  static constexpr int NO_OCCUPANT = -1;

  std::array<Terrain::Kind, 6> edges{};
  HexCoord coord;
  // Nothing for a plain tile; the ring lying on the board is the ability RING.
  std::optional<TileAbility> ability;
  // Nothing for most tiles; "no landmark" is no kind of landmark, so a switch over the
  // kinds never needs a case for it.
  std::optional<Landmark> landmark;
  int rotation_steps = 0;
  // The player_index standing here; any value of 0 or more counts as occupied.
  int occupant = NO_OCCUPANT;

  HexTile() { edges.fill(Terrain::Kind::GRASS); }
  // An empty edge list gives six GRASS edges.
  explicit HexTile(HexCoord at, const std::vector<Terrain::Kind>& edge_kinds = {});

  Terrain::Kind edge(int direction) const;
  void set_edge(int direction, Terrain::Kind kind);
  bool is_uniform(Terrain::Kind kind) const;
  bool has_ability() const { return ability.has_value(); }
  bool is_occupied() const { return occupant >= 0; }
  // Whether a sanctuary still blocks this round is the match's decision.
  bool blocks_combat() const;
  // A fortress gives 2; otherwise three or more rock edges give 1. They never add up.
  int defender_bonus_draws() const;
  bool has_defensive_edge() const;
  nlohmann::json to_dict() const;
};

}  // namespace quillon
