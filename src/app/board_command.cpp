/*
 * Generates one board from a number of characters and a seed, then prints its size, repairs,
 * abilities, landmarks, starts and terrain shares as one JSON object or as indented text. The
 * constructor only ties the options to fields, so run depends on the arguments having been parsed
 * first. Both arguments are checked before any generation, and a refused one ends the command with
 * 2.
 */
#include "app/board_command.hpp"

#include <charconv>
#include <cstdint>
#include <iomanip>
#include <ostream>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "app/command_args.hpp"
#include "core/rules/board_generator.hpp"
#include "core/base/log.hpp"

namespace quillon {

// The new subcommand goes to the base class, which is what subcommand() returns in the body. The
// options write straight into this object's fields, so it has to stay alive and in place until
// parsing is over.
BoardCommand::BoardCommand(CLI::App& app)
    : Command(app.add_subcommand("board", "Generate the board of a match and describe it")) {
  subcommand()->add_option("--players", players_, "Number of characters, 2 to 6 (a twin pair is 2)")
      ->required();
  // Kept as text so that read_seed decides what counts as a seed and words the complaint.
  subcommand()->add_option("--seed", seed_text_, "Whole-number seed; 0 draws a fresh one")
      ->capture_default_str();
  subcommand()->add_flag("--json", json_, "Print one JSON object");
}

int BoardCommand::run(std::ostream& out, std::ostream& err) {
  if (!CommandArgs::check_players("board", players_, err)) return 2;
  std::uint64_t seed = 0;
  if (!CommandArgs::read_seed("board", seed_text_, seed, err)) return 2;

  // The report is the output; the generator's own log line would only get in its way.
  const auto previous_level = Log::level();
  Log::set_level(Log::Level::WARN);
  BoardGenerator generator;
  // The generator is asked for landmarks, starts and terrain further down, and those answers
  // belong to this call.
  const Board& board = generator.generate(players_, seed);
  // Restored at once: the level is shared through Log, and tests run several commands in one
  // process.
  Log::set_level(previous_level);

  const auto abilities = board.ability_counts();
  const auto shares = generator.terrain_shares();

  if (json_) {
    // An explicit array, so that a board without landmarks prints [] and not null.
    nlohmann::json landmarks = nlohmann::json::array();
    for (const auto& [coord, landmark] : generator.landmarks()) {
      landmarks.push_back({{"name", std::string(Landmarks::name(landmark))}, {"q", coord.q}, {"r", coord.r}});
    }
    nlohmann::json starts = nlohmann::json::array();
    for (HexCoord coord : generator.start_positions()) starts.push_back({{"q", coord.q}, {"r", coord.r}});
    const nlohmann::json report{
        {"radius", board.radius()},
        {"tiles", board.size()},
        {"repairs", generator.repairs()},
        {"abilities", abilities},
        {"landmarks", landmarks},
        {"starts", starts},
        {"terrain", shares},
    };
    out << report.dump() << "\n";
    return 0;
  }

  // The seed comes from the generator rather than the option, since an option of 0 asks for a
  // fresh one and the reader needs the seed that was drawn.
  out << "Board for " << players_ << " characters, seed " << generator.seed() << "\n";
  out << "  radius   " << board.radius() << "\n";
  out << "  tiles    " << board.size() << "\n";
  out << "  repairs  " << generator.repairs() << "\n";
  out << "  abilities\n";
  for (const auto& [ability, count] : abilities) {
    out << "    " << std::left << std::setw(10) << ability << " " << count << "\n";
  }
  out << "  landmarks\n";
  for (const auto& [coord, landmark] : generator.landmarks()) {
    out << "    " << std::left << std::setw(10) << std::string(Landmarks::name(landmark)) << " "
        << coord.to_string() << "\n";
  }
  out << "  starts\n";
  // Starts are numbered from 1 for the reader, so index 0 prints as "1.".
  for (std::size_t i = 0; i < generator.start_positions().size(); ++i) {
    out << "    " << (i + 1) << ". " << generator.start_positions()[i].to_string() << "\n";
  }
  out << "  terrain (share of " << generator.total_edges() << " edges)\n";
  // Shares are fractions of 1: 0.25 prints as "25.0%".
  for (const auto& [name, share] : shares) {
    out << "    " << std::left << std::setw(10) << name << " " << std::fixed << std::setprecision(1)
        << share * 100.0 << "%\n";
  }
  return 0;
}

}  // namespace quillon
