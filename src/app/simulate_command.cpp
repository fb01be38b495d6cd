#include "app/simulate_command.hpp"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <ostream>
#include <unistd.h>
#include <vector>

#include <CLI/CLI.hpp>

#include "ai/match_simulator.hpp"
#include "app/balance_report.hpp"
#include "app/command_args.hpp"
#include "app/progress_bar.hpp"
#include "core/base/format.hpp"
#include "core/rules/game_config.hpp"
#include "core/base/log.hpp"
#include "core/base/rng.hpp"
#include "core/rules/roster.hpp"

namespace quillon {

namespace {

bool parse_int(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  const auto [rest, error] = std::from_chars(text.data(), end, value);
  return !text.empty() && error == std::errc() && rest == end;
}

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::vector<std::string> split_ids(const std::string& text) {
  std::vector<std::string> ids;
  std::size_t start = 0;
  while (start <= text.size()) {
    const auto comma = text.find(',', start);
    const auto end = comma == std::string::npos ? text.size() : comma;
    ids.push_back(trimmed(text.substr(start, end - start)));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return ids;
}

// Only a real terminal gets the bar: a redirected standard error stays a clean log.
bool is_terminal(const std::ostream& err) {
  return &err == &std::cerr && ::isatty(::fileno(stderr)) == 1;
}

}  // namespace

SimulateCommand::SimulateCommand(CLI::App& app)
    : Command(app.add_subcommand(
          "simulate", "Play many computer-only matches and report how each character fares")) {
  subcommand()->add_option("--players", players_text_,
                           "Characters per match, 2 to 6; a twin pair counts as 2 (default " +
                               std::to_string(DEFAULT_PLAYERS) +
                               ", or as many as --characters names)")
      ->type_name("N");
  subcommand()->add_option("--characters", characters_text_,
                           "Comma-separated roster ids to play in every match, seated in a "
                           "random order; otherwise each match draws its own")
      ->type_name("ID,ID,...");
  subcommand()->add_option("--matches", matches_text_, "How many matches to play")
      ->type_name("M")
      ->capture_default_str();
  subcommand()->add_option("--seed", seed_text_,
                           "Whole-number seed of the run; 0 draws a fresh one. Match 1 plays "
                           "this very seed, so a match can be replayed from its own seed")
      ->type_name("S")
      ->capture_default_str();
  subcommand()->add_flag("--json", json_, "Print the report as one JSON object");
  subcommand()->add_option("--log", log_path_, "Write every match's full log to this file")
      ->type_name("FILE");
}

int SimulateCommand::run(std::ostream& out, std::ostream& err) {
  Roster roster;
  if (!roster.load()) {
    err << "simulate: the roster could not be loaded\n";
    return 1;
  }
  MatchSimulator simulator(roster);

  std::vector<std::string> characters;
  if (!characters_text_.empty()) {
    characters = split_ids(characters_text_);
    for (std::size_t i = 0; i < characters.size(); ++i) {
      const auto& id = characters[i];
      if (id.empty()) {
        err << "simulate: --characters holds an empty id in '" << characters_text_ << "'\n";
        return 2;
      }
      if (!roster.has_character(id)) {
        err << "simulate: unknown character '" << id << "'; the roster has "
            << join(roster.available_character_ids(), ", ") << "\n";
        return 2;
      }
      for (std::size_t j = 0; j < i; ++j) {
        if (characters[j] == id) {
          err << "simulate: --characters names '" << id << "' more than once\n";
          return 2;
        }
      }
    }
  }

  int players = characters.empty() ? DEFAULT_PLAYERS : simulator.count_characters(characters);
  if (!players_text_.empty()) {
    if (!parse_int(players_text_, players)) {
      err << "simulate: --players must be a whole number, got '" << players_text_ << "'\n";
      return 2;
    }
    if (!characters.empty() && players != simulator.count_characters(characters)) {
      err << "simulate: --characters brings " << simulator.count_characters(characters)
          << " characters (a twin pair counts as 2), but --players asks for " << players << "\n";
      return 2;
    }
  }
  if (!CommandArgs::check_players("simulate", players, err)) {
    return 2;
  }
  if (!characters.empty() && characters.size() < 2) {
    err << "simulate: a match needs at least two sides, and --characters names only "
        << characters.front() << "\n";
    return 2;
  }

  int matches = 0;
  if (!parse_int(matches_text_, matches) || matches < 1) {
    err << "simulate: --matches must be a whole number of at least 1, got '" << matches_text_
        << "'\n";
    return 2;
  }
  std::uint64_t seed = 0;
  if (!CommandArgs::read_seed("simulate", seed_text_, seed, err)) {
    return 2;
  }
  // The fresh seed is reported, so a run found interesting can be repeated.
  while (seed == 0) seed = Rng::fresh_seed();

  std::ofstream log_file;
  if (!log_path_.empty()) {
    log_file.open(log_path_, std::ios::out | std::ios::trunc);
    if (!log_file) {
      err << "simulate: cannot write the log to '" << log_path_ << "'\n";
      return 2;
    }
    simulator.set_log_sink([&log_file](std::string_view line) { log_file << line << "\n"; });
  }

  // Warnings and errors from inside a match matter to whoever runs this; they go to the
  // error stream (and the log file), never into the report.
  const Log::Sink previous_sink = Log::set_sink([&err, &log_file](Log::Level, std::string_view line) {
    err << line << "\n";
    if (log_file.is_open()) log_file << line << "\n";
  });

  BalanceReport report(players, seed);
  {
    ProgressBar progress(err, matches, is_terminal(err));
    for (int index = 0; index < matches; ++index) {
      const std::uint64_t match_seed = MatchSimulator::match_seed(seed, index);
      const auto lineup = characters.empty() ? simulator.draw_lineup(players, match_seed)
                                             : simulator.seat_lineup(characters, match_seed);
      if (log_file.is_open()) {
        log_file << "=== Match " << (index + 1) << " of " << matches << ", seed " << match_seed
                 << ": " << join(lineup, ", ") << " ===\n";
      }
      const MatchRecord record = simulator.play(lineup, match_seed);
      if (log_file.is_open() && record.fault) {
        log_file << "=== FAULT: " << record.fault_reason << " ===\n";
      }
      report.add(record);
      progress.update(index + 1);
    }
  }
  Log::set_sink(previous_sink);

  if (json_) {
    out << report.to_json().dump() << "\n";
  } else {
    report.write_text(out);
  }
  if (log_file.is_open()) {
    log_file.flush();
    if (!log_file) {
      err << "simulate: writing the log to '" << log_path_ << "' failed\n";
      return 1;
    }
  }
  return report.faults().empty() ? 0 : 1;
}

}  // namespace quillon
