/*
 * Runs the board subcommand through the command line and reads what it prints, as JSON, as text
 * and as error messages. The expected sizes follow from hexagon geometry, so they change only if
 * the radius chosen for a number of players does. Bad arguments must fail with a message that
 * names the option at fault, while seeds are accepted up to the very end of the unsigned 64-bit
 * range.
 */
#include "app/board_command.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/cli_run.hpp"

namespace quillon {
namespace {

using testing::run_cli;

TEST(BoardCommand, JsonReportDescribesTheBoard) {
  const auto result = run_cli({"board", "--players", "3", "--seed", "42", "--json"});
  ASSERT_EQ(result.code, 0) << result.err;
  const auto report = nlohmann::json::parse(result.out);
  EXPECT_EQ(report["radius"], 5);
  // A hexagon of radius r has 1 + 3r(r + 1) tiles: 91 at radius 5, and 61 at radius 4 in the
  // readable report.
  EXPECT_EQ(report["tiles"], 91);
  EXPECT_TRUE(report["repairs"].is_number_integer());
  EXPECT_EQ(report["abilities"]["gold_mine"], 7);
  EXPECT_EQ(report["landmarks"].size(), 7u);
  EXPECT_EQ(report["landmarks"][0], (nlohmann::json{{"name", "crossroads"}, {"q", 0}, {"r", 0}}));
  EXPECT_EQ(report["starts"].size(), 3u);
  double total = 0;
  for (const auto& [name, share] : report["terrain"].items()) total += share.get<double>();
  EXPECT_NEAR(total, 1.0, 1e-9);
  // Counts the top-level keys, all seven of them read above, so a key added to the report has to
  // be added here too.
  EXPECT_EQ(report.size(), 7u);
  EXPECT_EQ(run_cli({"board", "--players", "3", "--seed", "42", "--json"}).out, result.out);
}

TEST(BoardCommand, ReadableReportNamesEverySection) {
  const auto result = run_cli({"board", "--players", "2", "--seed", "7"});
  ASSERT_EQ(result.code, 0);
  // The 61 tiles have 366 sides; 54 lie on the rim and the other 312 are shared in pairs, which
  // makes 156 + 54 = 210 edges.
  for (const char* section : {"radius   4", "tiles    61", "repairs", "abilities", "landmarks",
                              "crossroads (0, 0)", "starts", "terrain (share of 210 edges)"}) {
    EXPECT_NE(result.out.find(section), std::string::npos) << section;
  }
}

TEST(BoardCommand, BadArgumentsFailWithAClearMessage) {
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  // The longest seed is 2^64, one more than 64 bits can hold, and must be refused rather than wrap
  // round to 0.
  const std::vector<Case> cases{
      {{"board", "--players", "1", "--seed", "3"}, "--players must be between 2 and 6, got 1"},
      {{"board", "--players", "7"}, "--players must be between 2 and 6, got 7"},
      {{"board", "--players", "4", "--seed", "4.5"}, "--seed must be a whole number, got '4.5'"},
      {{"board", "--players", "4", "--seed", "abc"}, "--seed must be a whole number, got 'abc'"},
      // Seeds are unsigned 64-bit numbers everywhere: a negative one names none.
      {{"board", "--players", "4", "--seed=-1"}, "--seed must be a whole number, got '-1'"},
      {{"board", "--players", "4", "--seed", "18446744073709551616"}, "--seed must be a whole number, got '18446744073709551616'"},
      {{"board", "--seed", "3"}, "--players is required"},
      {{"board", "--players", "two"}, "--players"},
  };
  for (const auto& c : cases) {
    const auto result = run_cli(c.arguments);
    EXPECT_NE(result.code, 0) << c.message;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  }
}

TEST(BoardCommand, TheLargestSeedIsASeedLikeAnyOther) {
  // This is 2^64 - 1; it does not fit a signed 64-bit integer, so a signed step anywhere between
  // parsing and printing would show here.
  const auto result = run_cli({"board", "--players", "2", "--seed", "18446744073709551615"});
  EXPECT_EQ(result.code, 0) << result.err;
  EXPECT_NE(result.out.find("18446744073709551615"), std::string::npos) << result.out;
}

TEST(BoardCommand, HelpDescribesTheOptions) {
  const auto result = run_cli({"board", "--help"});
  EXPECT_EQ(result.code, 0);
  EXPECT_NE(result.out.find("--players"), std::string::npos);
  EXPECT_NE(result.out.find("--json"), std::string::npos);
}

}  // namespace
}  // namespace quillon
