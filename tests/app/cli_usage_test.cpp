// Every usage error of every subcommand exits with 2 and says so in one line; CLI11's own
// exit codes never reach the shell.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/cli_run.hpp"

namespace quillon {
namespace {

TEST(CliUsage, EveryUsageErrorExitsWithTwoAndOneLine) {
  const std::vector<std::vector<std::string>> cases = {
      {"board", "--players", "many"},                 // a wrong option value
      {"board"},                                      // a missing option
      {"board", "--players", "3", "extra"},           // an extra argument
      {"board", "--players", "3", "--players", "4"},  // a repeated option
      {"board", "--no-such-option"},
      {"eval", "--wild", "x", "As"},
      {"eval", "--nope"},
      {"duel", "--attacker", "wild_bill"},
      {"duel", "--attacker", "wild_bill", "--defender", "malone", "--fights", "two"},
      {"duel", "--attacker", "a", "--attacker", "b", "--defender", "c"},
      {"simulate", "--matches", "lots"},
      {"simulate", "--matches", "1", "surplus"},
      {"shot", "--screen", "menu"},
      {"shot", "--screen", "menu", "--out", "x.png", "--frames", "few"},
      {"--no-such-flag"},
      {"nosuchcommand"},
  };
  for (const auto& arguments : cases) {
    const auto run = testing::run_cli(arguments);
    std::string shown;
    for (const auto& word : arguments) shown += word + " ";
    EXPECT_EQ(run.code, 2) << shown << "\n" << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << shown << "\n" << run.err;
    EXPECT_TRUE(run.out.empty()) << shown;
  }
}

TEST(CliUsage, HelpStillSucceeds) {
  for (const char* command : {"board", "eval", "duel", "simulate", "shot"}) {
    const auto run = testing::run_cli({command, "--help"});
    EXPECT_EQ(run.code, 0) << command;
    EXPECT_NE(run.out.find("Usage"), std::string::npos) << command;
  }
}

}  // namespace
}  // namespace quillon
