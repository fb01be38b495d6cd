// Command lines of every subcommand: the input is split into words at NUL bytes, and the
// first byte picks the subcommand. Runs that would play long or write files are skipped; a
// screenshot without --out stops at its usage error.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli.hpp"
#include "core/base/log.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (quillon::Log::set_level(quillon::Log::Level::NONE), true);
  (void)quiet;
  if (size == 0) return 0;
  static const char* const COMMANDS[] = {"board", "eval", "duel", "simulate", "shot"};
  std::vector<std::string> arguments{COMMANDS[data[0] % 5]};
  std::string word;
  for (std::size_t i = 1; i < size; ++i) {
    if (data[i] == 0) {
      arguments.push_back(word);
      word.clear();
    } else {
      word.push_back(static_cast<char>(data[i]));
    }
  }
  if (!word.empty()) arguments.push_back(word);
  for (const auto& argument : arguments) {
    // Long runs and files are for people, not for a fuzzer's few seconds.
    if (argument.find("--matches") != std::string::npos ||
        argument.find("--fights") != std::string::npos || argument.find("--out") != std::string::npos ||
        argument.find("--log") != std::string::npos || argument.find("--storage") != std::string::npos ||
        argument.find("--data") != std::string::npos) {
      return 0;
    }
  }
  // One match is enough to walk the whole of simulate.
  if (arguments[0] == "simulate") arguments.insert(arguments.end(), {"--matches", "1"});
  std::ostringstream out;
  std::ostringstream err;
  const int code = quillon::Cli::run(arguments, out, err);
  if (code != 0 && code != 1 && code != 2) __builtin_trap();
  return 0;
}
