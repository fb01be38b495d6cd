#pragma once
// The one consistency check of a running match, for tests to call after every event:
// each character's player_index is its list position; every living character stands on
// an existing tile whose occupant is its index, and no two share a tile; no tile names
// an occupant that is not a living character standing there; the ring is held by at
// most one character or lies on at most one tile, never both.
//
//   EXPECT_TRUE(quillon::testing::match_is_consistent(state));

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "core/match/game_state.hpp"

namespace quillon::testing {

inline ::testing::AssertionResult match_is_consistent(const GameState& state) {
  std::map<HexCoord, int> standing;
  int ring_count = 0;
  for (std::size_t i = 0; i < state.characters.size(); ++i) {
    const Character& character = state.characters[i];
    if (character.player_index != static_cast<int>(i)) {
      return ::testing::AssertionFailure()
             << character.display_name << " has player_index " << character.player_index
             << " at list position " << i;
    }
    if (character.has_ring) ++ring_count;
    if (!character.is_alive()) continue;
    const HexTile* tile = state.board.get_tile(character.coord);
    if (tile == nullptr) {
      return ::testing::AssertionFailure() << character.display_name << " stands on missing tile "
                                           << character.coord.to_string();
    }
    if (tile->occupant != character.player_index) {
      return ::testing::AssertionFailure()
             << character.display_name << " stands on " << character.coord.to_string()
             << " whose occupant is " << tile->occupant;
    }
    if (!standing.emplace(character.coord, character.player_index).second) {
      return ::testing::AssertionFailure() << "two characters on " << character.coord.to_string();
    }
  }
  for (const auto& tile : state.board.tiles()) {
    if (tile.ability == "ring") ++ring_count;
    if (!tile.is_occupied()) continue;
    const auto it = standing.find(tile.coord);
    if (it == standing.end() || it->second != tile.occupant) {
      return ::testing::AssertionFailure()
             << "tile " << tile.coord.to_string() << " names occupant " << tile.occupant
             << " who does not stand there alive";
    }
  }
  if (ring_count > 1) {
    return ::testing::AssertionFailure() << "the ring is in " << ring_count << " places at once";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace quillon::testing
