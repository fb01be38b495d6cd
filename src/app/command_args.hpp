#pragma once
// The arguments several subcommands share, read and refused the same way everywhere:
// the seed and the number of characters. Each check writes its own one-line complaint,
// prefixed with the command's name, and leaves the exit code to the command.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace quillon {

class CommandArgs {
 public:
  static constexpr int MIN_PLAYERS = 2;
  static constexpr int MAX_PLAYERS = 6;

  // A seed is an unsigned 64-bit whole number, as everywhere in the game (SeedCode).
  static std::optional<std::uint64_t> parse_seed(const std::string& text);
  // False, with "<command>: --seed must be a whole number, got '<text>'" written.
  static bool read_seed(std::string_view command, const std::string& text, std::uint64_t& seed,
                        std::ostream& err);
  // False, with "<command>: --players must be between 2 and 6, got <players>" written.
  static bool check_players(std::string_view command, int players, std::ostream& err);
};

}  // namespace quillon
