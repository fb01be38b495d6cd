#include "app/simulate_command.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/cli_run.hpp"
#include "support/temp_folder.hpp"

namespace quillon {
namespace {

using testing::run_cli;

TEST(SimulateCommand, BadArgumentsFailWithAClearMessage) {
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  const std::vector<Case> cases{
      {{"simulate", "--players", "1"}, "--players must be between 2 and 6, got 1"},
      {{"simulate", "--players", "7"}, "--players must be between 2 and 6, got 7"},
      {{"simulate", "--players", "four"}, "--players must be a whole number, got 'four'"},
      {{"simulate", "--matches", "many"}, "--matches must be a whole number of at least 1, got 'many'"},
      {{"simulate", "--matches", "0"}, "--matches must be a whole number of at least 1, got '0'"},
      {{"simulate", "--matches", "2.5"}, "--matches must be a whole number of at least 1, got '2.5'"},
      {{"simulate", "--seed", "x1"}, "--seed must be a whole number, got 'x1'"},
      {{"simulate", "--characters", "alice,nobody"}, "unknown character 'nobody'"},
      {{"simulate", "--characters", "alice,,malone"}, "empty id"},
      {{"simulate", "--characters", "alice,alice"}, "names 'alice' more than once"},
      {{"simulate", "--characters", "alice"}, "--players must be between 2 and 6, got 1"},
      {{"simulate", "--characters", "gemini"}, "at least two sides"},
      {{"simulate", "--characters", "alice,gemini", "--players", "2"},
       "--characters brings 3 characters (a twin pair counts as 2), but --players asks for 2"},
      {{"simulate", "--characters", "a,b,c,d,e,f,g"}, "unknown character 'a'"},
      {{"simulate", "--matches", "1", "--log", "/nonexistent-folder/x.log"}, "cannot write the log"},
  };
  for (const auto& c : cases) {
    const auto result = run_cli(c.arguments);
    EXPECT_EQ(result.code, 2) << c.message;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << c.message << "\n" << result.err;
    EXPECT_TRUE(result.out.empty()) << result.out;
  }
}

}  // namespace
}  // namespace quillon
