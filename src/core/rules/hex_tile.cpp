/*
 * Answers what a tile's edges and landmark mean for a fight, and writes the tile out as JSON. The
 * fight questions are worked out from edges and landmark at each call, so there is no stored
 * result to refresh after set_edge. Edge access takes a direction from 0 to 5, which the caller
 * must ensure.
 */
#include "core/rules/hex_tile.hpp"

#include <algorithm>
#include <cassert>

#include "core/rules/game_config.hpp"

namespace quillon {

HexTile::HexTile(HexCoord at, const std::vector<Terrain::Kind>& edge_kinds) : coord(at) {
  // Filled first, so a short list leaves the remaining edges as grass; entries past the sixth are
  // ignored.
  edges.fill(Terrain::Kind::GRASS);
  for (std::size_t i = 0; i < edge_kinds.size() && i < edges.size(); ++i) edges[i] = edge_kinds[i];
}

Terrain::Kind HexTile::edge(int direction) const {
  // The assert disappears when NDEBUG is defined, and the array index itself is unchecked.
  assert(direction >= 0 && direction < 6);
  return edges[static_cast<std::size_t>(direction)];
}

void HexTile::set_edge(int direction, Terrain::Kind kind) {
  assert(direction >= 0 && direction < 6);
  edges[static_cast<std::size_t>(direction)] = kind;
}

bool HexTile::is_uniform(Terrain::Kind kind) const {
  return std::all_of(edges.begin(), edges.end(), [kind](Terrain::Kind edge) { return edge == kind; });
}

bool HexTile::blocks_combat() const {
  if (!landmark) return false;
  switch (*landmark) {
    case Landmark::SANCTUARY:
      return true;
    case Landmark::FORTRESS:
    case Landmark::CROSSROADS:
      return false;
  }
  return false;
}

int HexTile::defender_bonus_draws() const {
  if (landmark) {
    switch (*landmark) {
      case Landmark::FORTRESS:
        return GameConfig::DEFENDER_FORTRESS_BONUS_DRAWS;
      case Landmark::SANCTUARY:
      case Landmark::CROSSROADS:
        break;
    }
  }
  // Reached without a landmark and also from a sanctuary or crossroads, whose break leaves just
  // the switch. Two rock edges give 0, three give 1.
  const auto rocks = std::count(edges.begin(), edges.end(), Terrain::Kind::ROCKS);
  return rocks >= 3 ? GameConfig::DEFENDER_ROCKS_BONUS_DRAWS : 0;
}

bool HexTile::has_defensive_edge() const {
  // One such edge is enough here, unlike the three rocks needed for the bonus draw.
  return std::any_of(edges.begin(), edges.end(), [](Terrain::Kind edge) {
    return edge == Terrain::Kind::ROCKS || edge == Terrain::Kind::RIVER ||
           edge == Terrain::Kind::WALLS;
  });
}

nlohmann::json HexTile::to_dict() const {
  nlohmann::json edge_names = nlohmann::json::array();
  for (Terrain::Kind kind : edges) edge_names.push_back(std::string(Terrain::name_of(kind)));
  // Enums are written as names, with "" for no ability or landmark. The occupant is left out.
  return {
      {"coord", {{"q", coord.q}, {"r", coord.r}}},
      {"edges", edge_names},
      {"ability", std::string(TileAbilities::name_or_empty(ability))},
      {"landmark", std::string(Landmarks::name_or_empty(landmark))},
      {"rotation", rotation_steps},
  };
}

}  // namespace quillon
