#pragma once
// Runs the `quillon` command line in-process and keeps what it printed.

#include <sstream>
#include <string>
#include <vector>

#include "app/cli.hpp"

namespace quillon::testing {

struct CliOutcome {
  int code = 0;
  std::string out;
  std::string err;
};

inline CliOutcome run_cli(const std::vector<std::string>& arguments) {
  std::ostringstream out, err;
  const int code = Cli::run(arguments, out, err);
  return {code, out.str(), err.str()};
}

}  // namespace quillon::testing
