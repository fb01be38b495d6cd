/*
 * Generates boards over ranges of player counts and seeds and checks rules that must hold whatever
 * the dice do, alongside one pinned board and averages over many. A generator is run once with
 * generate(), after which its board, start positions, landmarks, repair count and terrain shares
 * describe that run. Player count sets the size, the seed sets the layout, and seed 0 stands apart
 * because it does not repeat.
 */
#include "core/rules/board_generator.hpp"

#include <gtest/gtest.h>

#include <set>

#include "core/base/format.hpp"
#include "core/rules/game_config.hpp"
#include "support/log_capture.hpp"

namespace quillon {
namespace {

constexpr HexCoord CENTRE{0, 0};

// Flattens tiles and starts into one JSON value so that two boards can be compared with a single
// equality. Landmarks are also compared on their own where the seed is tested.
nlohmann::json snapshot(const BoardGenerator& generator) {
  nlohmann::json tiles = nlohmann::json::array();
  for (const auto& tile : generator.board().tiles()) tiles.push_back(tile.to_dict());
  nlohmann::json starts = nlohmann::json::array();
  for (HexCoord start : generator.start_positions()) starts.push_back({start.q, start.r});
  return {{"tiles", tiles}, {"starts", starts}};
}

TEST(BoardGenerator, AbilityCountsMatchTheRuleBookForEveryPlayerCount) {
  // characters, boost, quicksand, gold_mine, teleport, loot, magnet
  const std::vector<std::array<int, 7>> table{
      {2, 5, 5, 5, 2, 5, 1},      {3, 8, 7, 7, 3, 7, 2},      {4, 11, 10, 10, 4, 9, 3},
      {5, 15, 14, 14, 5, 11, 3}, {6, 20, 17, 17, 7, 13, 4},
  };
  for (const auto& row : table) {
    // The counts depend on the number of characters alone, so three unrelated seeds must all give
    // the same row.
    for (std::uint64_t seed : {1ull, 77ull, 9001ull}) {
      BoardGenerator generator;
      const Board& board = generator.generate(row[0], seed);
      const std::map<std::string, int> expected{{"boost", row[1]}, {"quicksand", row[2]},
                                                {"gold_mine", row[3]}, {"teleport", row[4]},
                                                {"loot", row[5]},      {"magnet", row[6]}};
      EXPECT_EQ(board.ability_counts(), expected) << row[0] << " characters, seed " << seed;
      // The radius is the player count plus 2: two players get radius 4 and 61 tiles, three get
      // radius 5 and 91.
      EXPECT_EQ(board.radius(), row[0] + 2);
      EXPECT_EQ(board.size(), GameConfig::tile_count_for_radius(row[0] + 2));
    }
  }
}

TEST(BoardGenerator, TheSeedDecidesTheBoard) {
  BoardGenerator a, b, c;
  a.generate(4, 123);
  b.generate(4, 123);
  c.generate(4, 124);
  EXPECT_EQ(snapshot(a), snapshot(b));
  EXPECT_EQ(a.landmarks(), b.landmarks());
  EXPECT_NE(snapshot(a), snapshot(c));
  // Seed 0 asks for a fresh board on each call, so two generators given 0 must differ, unlike the
  // pair given 123 above.
  BoardGenerator fresh_one, fresh_two;
  fresh_one.generate(4, 0);
  fresh_two.generate(4, 0);
  EXPECT_NE(snapshot(fresh_one), snapshot(fresh_two));
}

TEST(BoardGenerator, PinnedBoardForASeed) {
  // Match replays and designers' notes name boards by seed; this one must never drift.
  BoardGenerator generator;
  generator.generate(2, 7);
  // The two starts are 8 steps apart, the full width of a radius 4 board. A change in how the
  // generator consumes its random numbers can move them even if the other tests still pass.
  EXPECT_EQ(generator.start_positions(), (std::vector<HexCoord>{{-4, 2}, {4, -4}}));
  EXPECT_EQ(generator.landmarks()[1], (std::pair<HexCoord, Landmark>{{3, -1}, Landmark::SANCTUARY}));
}

TEST(BoardGenerator, EveryBoardKeepsItsInvariants) {
  // Captures the log across all the boards below; the loop at the end then fails on a line that
  // begins with [ERROR].
  testing::LogCapture capture;
  for (int players = 2; players <= 6; ++players) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
      SCOPED_TRACE(::testing::Message() << players << " characters, seed " << seed);
      BoardGenerator generator;
      const Board& board = generator.generate(players, seed);
      const int radius = board.radius();
      EXPECT_TRUE(board.validate_edges().empty());
      // Counts a shared edge once. Six sides per tile, plus the 12 * radius + 6 rim sides that
      // have no partner, halved, gives this formula: at radius 4 that is (366 + 54) / 2 = 210.
      EXPECT_EQ(generator.total_edges(), 3 * board.size() + 6 * radius + 3);

      const HexTile* centre = board.get_tile(CENTRE);
      EXPECT_EQ(centre->landmark, Landmark::CROSSROADS);
      EXPECT_TRUE(centre->is_uniform(Terrain::Kind::ROAD));

      std::vector<HexCoord> landmarks;
      for (const auto& tile : board.tiles()) {
        if (!tile.landmark) continue;
        landmarks.push_back(tile.coord);
        EXPECT_FALSE(tile.has_ability()) << tile.coord.to_string();
        EXPECT_LT(Hex::distance(tile.coord, CENTRE), radius) << "landmark on the rim";
        // The ground follows from the landmark: rocks under a fortress, grass under a sanctuary,
        // road under the others. All six edges must match, so later carving or repairs may not
        // leave a river or wall on a landmark.
        const auto ground =
            tile.landmark == Landmark::FORTRESS ? Terrain::Kind::ROCKS
            : tile.landmark == Landmark::SANCTUARY ? Terrain::Kind::GRASS : Terrain::Kind::ROAD;
        EXPECT_TRUE(tile.is_uniform(ground)) << Landmarks::name_or_empty(tile.landmark);
      }
      EXPECT_EQ(landmarks.size(), generator.landmarks().size());
      EXPECT_EQ(landmarks.size(), 7u);
      for (std::size_t i = 0; i < landmarks.size(); ++i) {
        for (std::size_t j = i + 1; j < landmarks.size(); ++j) {
          // A distance of 2 or more means that no two landmarks touch.
          EXPECT_GE(Hex::distance(landmarks[i], landmarks[j]), 2);
        }
      }

      // Every tile is walkable from the centre, rivers waded, unless the repairs ran out.
      const auto region = board.connected_region(CENTRE, true);
      // At the repair limit the generator may stop with tiles still cut off, so full reach is
      // demanded only below it. The starts are still checked against the region either way.
      if (generator.repairs() < BoardGenerator::MAX_REPAIR_PASSES) {
        EXPECT_EQ(static_cast<int>(region.size()), board.size());
      }
      const std::set<HexCoord> inside(region.begin(), region.end());

      const auto mines = board.tiles_with_ability(TileAbility::GOLD_MINE);
      for (std::size_t i = 0; i < mines.size(); ++i) {
        for (std::size_t j = i + 1; j < mines.size(); ++j) {
          EXPECT_GE(Hex::distance(mines[i], mines[j]), GameConfig::GOLD_MINE_MIN_SEPARATION);
        }
      }

      const auto& starts = generator.start_positions();
      ASSERT_EQ(static_cast<int>(starts.size()), players);
      // A set drops duplicates, so equal sizes prove that no two characters share a start.
      EXPECT_EQ(std::set<HexCoord>(starts.begin(), starts.end()).size(), starts.size());
      for (HexCoord start : starts) {
        // Starts lie on the outer two rings: at radius 4 the distance from the centre is 3 or 4.
        EXPECT_GE(Hex::distance(start, CENTRE), radius - 1);
        EXPECT_TRUE(inside.count(start));
        EXPECT_FALSE(board.get_tile(start)->landmark.has_value());
      }
    }
  }
  for (const auto& line : capture.lines()) {
    EXPECT_EQ(line.rfind("[ERROR]", 0), std::string::npos) << line;
  }
}

TEST(BoardGenerator, StartsAreSpreadFarthestFirst) {
  BoardGenerator generator;
  generator.generate(2, 99);
  const auto& starts = generator.start_positions();
  // The second start is as far from the first as any candidate tile can be.
  int farthest = 0;
  // Works out the best possible distance independently, using the same candidate rule: the outer
  // two rings without landmarks. The first start is taken as given, and only the second is judged
  // against it.
  for (const auto& tile : generator.board().tiles()) {
    if (Hex::distance(tile.coord, CENTRE) >= generator.board().radius() - 1 && !tile.landmark) {
      farthest = std::max(farthest, Hex::distance(tile.coord, starts[0]));
    }
  }
  EXPECT_EQ(Hex::distance(starts[0], starts[1]), farthest);
}

TEST(BoardGenerator, LogsTheBoardItMade) {
  testing::LogCapture capture;
  BoardGenerator generator;
  generator.generate(3, 5);
  // Three characters fix the radius at 5 and the tiles at 91; only the repair count varies with
  // the seed, so it is taken from the generator.
  EXPECT_TRUE(capture.contains(format("[INFO ] Board: 91 tiles, radius 5, %d connectivity repairs",
                                      generator.repairs())));
}

TEST(BoardGenerator, CarvingReachesItsTerrainShares) {
  double roads = 0, rivers = 0, walls = 0;
  // The limits apply to the average over 20 boards, so one seed with few rivers or walls does not
  // fail the test.
  const int boards = 20;
  for (int seed = 1; seed <= boards; ++seed) {
    BoardGenerator generator;
    generator.generate(4, static_cast<std::uint64_t>(seed));
    const auto shares = generator.terrain_shares();
    double total = 0;
    for (const auto& [name, share] : shares) total += share;
    // Shares are fractions of the whole board, so together they make 1, with a small tolerance for
    // rounding in the sum.
    EXPECT_NEAR(total, 1.0, 1e-9);
    roads += shares.at("road");
    rivers += shares.at("river");
    walls += shares.at("walls");
  }
  // Later passes and repairs overwrite a little of what was carved, never most of it.
  EXPECT_GT(roads / boards, 0.15);
  EXPECT_GT(rivers / boards, 0.10);
  EXPECT_GT(walls / boards, 0.05);
}

}  // namespace
}  // namespace quillon
