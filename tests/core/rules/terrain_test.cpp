/*
 * Checks the terrain table: step costs with and without an affinity, conversion between names and
 * kinds, and the weighted draw. ALL and WEIGHTS are read by the same index, so their orders must
 * match.
 */
#include "core/rules/terrain.hpp"

#include <gtest/gtest.h>

#include <map>

#include "core/base/rng.hpp"
#include "support/log_capture.hpp"

namespace quillon {
namespace {

using Kind = Terrain::Kind;

TEST(Terrain, AffinityHalvesOnlyCostsAboveTheFloorAndNeverOpensWalls) {
  struct Case {
    Kind kind;
    std::vector<Kind> affinities;
    double expected;
  };
  // River costs 6 and rocks 4, and a matching affinity halves them to 3 and 2. Walls stay at -1,
  // which marks them impassable; scaling that value would give a meaningless -0.5.
  const std::vector<Case> cases{
      {Kind::ROCKS, {Kind::ROCKS}, 2.0}, {Kind::RIVER, {Kind::RIVER}, 3.0},
      {Kind::GRASS, {Kind::GRASS}, 2.0}, {Kind::ROAD, {Kind::ROAD}, 1.0},
      {Kind::WALLS, {Kind::WALLS}, -1.0}, {Kind::RIVER, {Kind::ROCKS}, 6.0},
      {Kind::ROCKS, {}, 4.0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(Terrain::cost_for(c.kind, c.affinities, 0.5), c.expected)
        << Terrain::name_of(c.kind);
  }
  // A multiplier that would go below the floor stops at it.
  EXPECT_DOUBLE_EQ(Terrain::cost_for(Kind::RIVER, {Kind::RIVER}, 0.1), Terrain::AFFINITY_FLOOR);
  EXPECT_FALSE(Terrain::is_passable(Kind::WALLS));
  EXPECT_TRUE(Terrain::is_passable(Kind::RIVER));
}

TEST(Terrain, NamesRoundTripAndUnknownNamesBecomeGrassWithAnError) {
  for (Kind kind : Terrain::ALL) EXPECT_EQ(Terrain::from_name(Terrain::name_of(kind)), kind);
  testing::LogCapture capture;
  EXPECT_EQ(Terrain::from_name("lava"), Kind::GRASS);
  EXPECT_EQ(capture.lines(), (std::vector<std::string>{"[ERROR] Unknown terrain name: lava"}));
}

TEST(Terrain, WeightedRandomFollowsTheWeights) {
  // The fixed seed makes the draws repeatable. With 20000 of them the standard error of a share is
  // at most about 0.0035, well inside the 0.015 allowed.
  Rng rng(2024);
  std::map<Kind, int> counts;
  const int draws = 20000;
  for (int i = 0; i < draws; ++i) ++counts[Terrain::weighted_random(rng)];
  for (std::size_t i = 0; i < Terrain::ALL.size(); ++i) {
    EXPECT_NEAR(static_cast<double>(counts[Terrain::ALL[i]]) / draws, Terrain::WEIGHTS[i], 0.015);
  }
}

}  // namespace
}  // namespace quillon
