/*
 * Turns the shared arguments into values or refuses them with one line on err, returning false so
 * that the calling command can stop.
 */
#include "app/command_args.hpp"

#include <ostream>

#include "core/base/seed_code.hpp"

namespace quillon {

std::optional<std::uint64_t> CommandArgs::parse_seed(const std::string& text) { return SeedCode::parse(text); }

bool CommandArgs::read_seed(std::string_view command, const std::string& text,
                            std::uint64_t& seed, std::ostream& err) {
  const auto parsed = parse_seed(text);
  if (!parsed) {
    err << command << ": --seed must be a whole number, got '" << text << "'\n";
    return false;
  }
  // Written only on success; after a refusal the caller's seed keeps its old value.
  seed = *parsed;
  return true;
}

bool CommandArgs::check_players(std::string_view command, int players, std::ostream& err) {
  // Both limits are inclusive, so 2 and 6 pass.
  if (players >= MIN_PLAYERS && players <= MAX_PLAYERS) return true;
  err << command << ": --players must be between " << MIN_PLAYERS << " and " << MAX_PLAYERS
      << ", got " << players << "\n";
  return false;
}

}  // namespace quillon
