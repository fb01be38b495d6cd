/*
 * Covers the state of a single board tile: what a new one holds, how its edges and landmark turn
 * into cover for a defender, and the JSON form it is written in.
 */
#include "core/rules/hex_tile.hpp"

#include <gtest/gtest.h>

namespace quillon {
namespace {

using Kind = Terrain::Kind;

TEST(HexTile, NewTileIsGrassWithNothingOnIt) {
  const HexTile tile({2, -1});
  EXPECT_TRUE(tile.is_uniform(Kind::GRASS));
  EXPECT_FALSE(tile.has_ability());
  EXPECT_FALSE(tile.landmark.has_value());
  EXPECT_EQ(tile.occupant, -1);
  EXPECT_FALSE(tile.is_occupied());
  EXPECT_FALSE(tile.has_defensive_edge());
}

TEST(HexTile, DefenderBonusDrawsFromCover) {
  // Six rock edges and a fortress both offer cover, but their draws do not add up.
  HexTile fortress({0, 0}, std::vector<Kind>(6, Kind::ROCKS));
  fortress.landmark = Landmark::FORTRESS;
  EXPECT_EQ(fortress.defender_bonus_draws(), 2);  // not 2 + 1
  const HexTile three_rocks({0, 0}, {Kind::ROCKS, Kind::ROCKS, Kind::ROCKS});
  EXPECT_EQ(three_rocks.defender_bonus_draws(), 1);
  const HexTile two_rocks({0, 0}, {Kind::ROCKS, Kind::GRASS, Kind::ROCKS});
  EXPECT_EQ(two_rocks.defender_bonus_draws(), 0);
  // A defensive edge needs less than a bonus draw does: two rocks or one river already count.
  EXPECT_TRUE(two_rocks.has_defensive_edge());
  const HexTile one_river({0, 0}, {Kind::GRASS, Kind::RIVER});
  EXPECT_TRUE(one_river.has_defensive_edge());
}

TEST(HexTile, SanctuaryBlocksCombatAndTheMapFormHasEveryField) {
  HexTile tile({1, 2}, {Kind::ROAD, Kind::GRASS, Kind::ROCKS, Kind::RIVER, Kind::WALLS, Kind::GRASS});
  tile.landmark = Landmark::SANCTUARY;
  tile.ability = TileAbility::LOOT;
  tile.rotation_steps = 3;
  EXPECT_TRUE(tile.blocks_combat());
  const auto dict = tile.to_dict();
  EXPECT_EQ(dict["coord"]["q"], 1);
  EXPECT_EQ(dict["coord"]["r"], 2);
  // Edges are written in the order they were given; the rotation of 3 is reported beside them, not
  // applied to them.
  EXPECT_EQ(dict["edges"], nlohmann::json({"road", "grass", "rocks", "river", "walls", "grass"}));
  EXPECT_EQ(dict["ability"], "loot");
  EXPECT_EQ(dict["landmark"], "sanctuary");
  EXPECT_EQ(dict["rotation"], 3);
}

}  // namespace
}  // namespace quillon
