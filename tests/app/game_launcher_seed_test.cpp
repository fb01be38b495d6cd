// The game's own --seed names the same match as every other command's: a seed that
// `simulate --log` prints, above 2^63 too, opens that very match in the window.

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include <charconv>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_launcher.hpp"
#include "core/match/game_state.hpp"
#include "core/rules/board_generator.hpp"
#include "support/app_harness.hpp"
#include "support/cli_run.hpp"
#include "support/temp_folder.hpp"
#include "ui/match/game_screen.hpp"

namespace quillon {
namespace {

// Values from here up do not fit a signed 64-bit integer, so they show whether a seed is read as
// unsigned all the way.
constexpr std::uint64_t TWO_TO_THE_63 = std::uint64_t{1} << 63;

// The first seed above 2^63 that a simulated four-character match was played with, as its
// log's header prints it.
std::string simulated_seed_above_two_to_the_63() {
  testing::TempFolder folder;
  const std::string log = folder.file("matches.log");
  const auto run = testing::run_cli({"simulate", "--players", "4", "--matches", "8", "--seed", "1", "--log", log});
  EXPECT_EQ(run.code, 0) << run.err;
  std::ifstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    const auto at = line.find(", seed ");
    if (line.rfind("=== Match", 0) != 0 || at == std::string::npos) continue;
    // The marker ", seed " is 7 characters long, so this starts at the first digit, and the next
    // line stops at the colon: "=== Match 1 of 8, seed 1: " gives "1".
    const std::string rest = line.substr(at + 7);
    const std::string seed = rest.substr(0, rest.find(':'));
    // std::from_chars leaves its target alone on failure, so text it cannot read stays 0 and is
    // passed over by the comparison below.
    std::uint64_t value = 0;
    std::from_chars(seed.data(), seed.data() + seed.size(), value);
    if (value > TWO_TO_THE_63) return seed;
  }
  // An empty string means no match qualified; the caller has to check for it before using the
  // seed.
  return {};
}

// The launcher is built on the app, so the app has to be declared first. Each command line gets
// its own Launch, because the error text and the exit code stay in the object.
struct Launch {
  CLI::App app{"test"};
  GameLauncher launcher{app};
  std::ostringstream err;
  int code = 0;

  std::optional<HandoffRecord> request(std::vector<std::string> arguments) {
    // CLI11 takes arguments from the back of the vector when it is handed one, so they have to go
    // in reversed.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    app.parse(reversed);
    return launcher.requested_match(err, code);
  }
};

TEST(GameLauncherSeed, ASeedAboveTwoToThe63PrintedBySimulateOpensTheSameMatchToWatch) {
  const std::string printed = simulated_seed_above_two_to_the_63();
  ASSERT_FALSE(printed.empty()) << "no simulated match had a seed above 2^63";
  std::uint64_t seed = 0;
  std::from_chars(printed.data(), printed.data() + printed.size(), seed);

  Launch launch;
  const std::optional<HandoffRecord> record = launch.request({"--watch", "--players", "4", "--seed", printed});
  ASSERT_TRUE(record.has_value()) << launch.err.str();
  EXPECT_TRUE(record->watch_mode);
  // The cast compares both as unsigned, so a signed field holding the same 64 bits as a negative
  // number still matches.
  EXPECT_EQ(static_cast<std::uint64_t>(record->seed), seed);

  testing::AppHarness harness;
  GameScreen& screen = harness.open<GameScreen>(*record, GameScreen::Hooks{});
  ASSERT_NE(screen.state(), nullptr);
  const GameState& match = *screen.state();
  EXPECT_EQ(match.seed(), seed);
  // 2^63 - 1 is where a conversion that clamps to the signed range would end up.
  EXPECT_NE(match.seed(), static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
  // The board the seed makes for four characters, tile for tile.
  BoardGenerator generator;
  generator.generate(4, seed);
  const Board& expected = generator.board();
  // The loop below walks only the expected coordinates, so equal sizes are needed to rule out
  // extra tiles on the shown board.
  ASSERT_EQ(match.board().size(), expected.size());
  for (const HexCoord coord : expected.all_coords()) {
    const HexTile& made = *expected.get_tile(coord);
    const HexTile* shown = match.board().get_tile(coord);
    ASSERT_NE(shown, nullptr) << coord.to_string();
    EXPECT_EQ(shown->edges, made.edges) << coord.to_string();
    EXPECT_EQ(shown->landmark, made.landmark) << coord.to_string();
  }
}

TEST(GameLauncherSeed, ASeedThatIsNoWholeNumberIsRefusedLikeEveryCommandsOwn) {
  Launch launch;
  EXPECT_FALSE(launch.request({"--watch", "--seed", "4.5"}).has_value());
  EXPECT_EQ(launch.code, 2);
  EXPECT_EQ(launch.err.str(), "quillon: --seed must be a whole number, got '4.5'\n");

  // A seed is never negative, here as in every other command.
  Launch negative;
  // The minus sign has to be refused and not wrapped round, which would turn -1 into 2^64 - 1.
  EXPECT_FALSE(negative.request({"--watch", "--players", "2", "--seed", "-1"}).has_value());
  EXPECT_EQ(negative.err.str(), "quillon: --seed must be a whole number, got '-1'\n");
}

}  // namespace
}  // namespace quillon
