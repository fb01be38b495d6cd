#pragma once
// The `quillon` command line: the game itself and the headless tools for designers
// and tests. Output goes to the streams passed in, so tests run commands in-process.

#include <iosfwd>
#include <string>
#include <vector>

namespace quillon {

class Cli {
 public:
  // arguments excludes the program name. Returns the process exit code.
  static int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
};

}  // namespace quillon
