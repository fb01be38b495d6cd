/*
 * Plays a batch of computer-only matches and reports on them. run first settles the roster, from
 * file through overrides to a loaded Roster, because the character checks need it; then it checks
 * line-up, counts and seeds, and only then opens the log and plays. Each match gets a seed derived
 * from the run's seed and its index, and that match seed also decides the line-up. The records
 * gather in a BalanceReport, printed once the progress bar is gone. Refused options return 2; a
 * roster that Roster rejects, a failed log write or a faulted match returns 1.
 */
#include "app/simulate_command.hpp"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <unistd.h>
#include <vector>

#include <CLI/CLI.hpp>

#include "ai/match_simulator.hpp"
#include "app/balance_report.hpp"
#include "app/command_args.hpp"
#include "app/progress_bar.hpp"
#include "app/roster_override.hpp"
#include "core/base/format.hpp"
#include "core/rules/game_config.hpp"
#include "core/base/log.hpp"
#include "core/base/rng.hpp"
#include "core/rules/roster.hpp"
#include "core/platform/packaged_files.hpp"

namespace quillon {

namespace {

// The whole text must be the number, so "6x", " 6" and "+6" are refused. value may be changed even
// on failure, so callers stop there.
bool parse_int(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  const auto [rest, error] = std::from_chars(text.data(), end, value);
  return !text.empty() && error == std::errc() && rest == end;
}

// More seeds than this in one report is a slip of the keyboard, not a plan.
constexpr std::size_t MAX_SEEDS = 10000;

// "7", "1..8", "1..4,9,20..22": the seeds of one report in the order given, each once.
// 0 has no place here: it stands for a fresh seed, and a report must name its seeds.
bool parse_seed_list(const std::string& text, std::vector<std::uint64_t>& seeds, std::string& error) {
  // The set finds repeats, also between a range and a single seed, while the vector keeps the
  // order given: `1..3,2` is refused at the 2, and `9,1..3` gives 9, 1, 2, 3.
  std::set<std::uint64_t> seen;
  const auto add = [&](std::uint64_t seed) {
    if (seed == 0) {
      error = "0 is no seed here (it means a fresh one each time)";
      return false;
    }
    if (!seen.insert(seed).second) {
      error = "seed " + std::to_string(seed) + " is named more than once";
      return false;
    }
    // Counts over the whole list, so several ranges that each fit can still exceed the limit
    // together.
    if (seeds.size() == MAX_SEEDS) {
      error = "more than " + std::to_string(MAX_SEEDS) + " seeds";
      return false;
    }
    seeds.push_back(seed);
    return true;
  };
  std::size_t start = 0;
  while (true) {
    const auto comma = text.find(',', start);
    const std::string item =
        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    const auto dots = item.find("..");
    if (dots == std::string::npos) {
      const std::optional<std::uint64_t> seed = CommandArgs::parse_seed(item);
      if (!seed) {
        error = "'" + item + "' is neither a seed nor a range FIRST..LAST";
        return false;
      }
      if (!add(*seed)) return false;
    } else {
      const std::string first_text = item.substr(0, dots);
      const std::string last_text = item.substr(dots + 2);
      unsigned long long first = 0;
      unsigned long long last = 0;
      const auto whole = [](const std::string& part, unsigned long long& value) {
        const char* end = part.data() + part.size();
        const auto [rest, failure] = std::from_chars(part.data(), end, value);
        return !part.empty() && failure == std::errc() && rest == end;
      };
      if (!whole(first_text, first) || !whole(last_text, last) || first > last) {
        error = "'" + item + "' is no range FIRST..LAST of whole numbers with FIRST <= LAST";
        return false;
      }
      // Since first <= last is already known, the unsigned difference cannot wrap. 1..10000
      // differs by 9999 and passes; 1..10001 differs by 10000 and is refused before any of it is
      // added.
      if (last - first >= MAX_SEEDS) {
        error = "more than " + std::to_string(MAX_SEEDS) + " seeds";
        return false;
      }
      // Ends by equality after the seed is added. With last at the largest 64-bit value, a `seed
      // <= last` condition would hold for ever, as the increment wraps to 0.
      for (auto seed = first;; ++seed) {
        if (!add(seed)) return false;
        if (seed == last) break;
      }
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return true;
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
  // The `<=` lets a trailing comma yield a last, empty id, so that run can refuse `alice,` instead
  // of quietly dropping the comma.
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
  // The address is compared first because isatty can only speak for the process's own standard
  // error, not for another stream a caller passes in.
  return &err == &std::cerr && ::isatty(::fileno(stderr)) == 1;
}

}  // namespace

// The counts and seeds are bound as text, so run does the parsing and words the messages itself.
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
  subcommand()->add_option("--matches", matches_text_,
                           "How many matches to play (for each of --seeds)")
      ->type_name("M")
      ->capture_default_str();
  subcommand()->add_option("--seed", seed_text_,
                           "Whole-number seed of the run; 0 draws a fresh one. Match 1 plays "
                           "this very seed, so a match can be replayed from its own seed")
      ->type_name("S")
      ->capture_default_str();
  subcommand()->add_option("--seeds", seeds_text_,
                           "Seeds of one report, each playing --matches matches of its own: "
                           "a list and ranges such as 1..8 or 1..4,9; instead of --seed")
      ->type_name("LIST");
  // Without allow_extra_args(false), an option bound to a list would also take the arguments that
  // follow it; here each --override takes one value and is repeated for more.
  subcommand()->add_option("--override", override_texts_,
                           "Change a roster entry for this run only, e.g. fabe.health=5, "
                           "kael_vorne.attack-=1, alice.deck+=wild; repeatable. Fields: " +
                               join(RosterOverride::field_names(), ", "))
      ->type_name("ID.FIELD=VALUE")
      ->allow_extra_args(false);
  subcommand()->add_option("--roster", roster_path_,
                           "Play this roster file instead of the packaged one")
      ->type_name("FILE");
  subcommand()->add_flag("--json", json_, "Print the report as one JSON object");
  subcommand()->add_option("--log", log_path_, "Write every match's full log to this file")
      ->type_name("FILE");
}

int SimulateCommand::run(std::ostream& out, std::ostream& err) {
  // The run plays its own copy of the roster document, edited by the overrides in the
  // order given; the file itself is never written.
  nlohmann::json document;
  if (roster_path_.empty()) {
    const auto text = PackagedFiles::read_text(Roster::DEFAULT_PATH);
    // With exceptions switched off, bad JSON comes back as a discarded value, which is tested
    // next.
    if (text) document = nlohmann::json::parse(*text, nullptr, false);
    if (!text || document.is_discarded()) {
      err << "simulate: the roster could not be loaded\n";
      return 1;
    }
  } else {
    std::ifstream file(roster_path_);
    std::stringstream text;
    text << file.rdbuf();
    // A file that failed to open still carries its failed state here. An empty file passes, and
    // its empty text is then discarded by the parser.
    if (!file) {
      err << "simulate: cannot read the roster '" << roster_path_ << "'\n";
      return 2;
    }
    document = nlohmann::json::parse(text.str(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
      err << "simulate: the roster '" << roster_path_ << "' is not a valid roster document\n";
      return 2;
    }
  }
  std::vector<std::string> overrides;
  // Each edit works on the result of the ones before it: `fabe.health=5` followed by
  // `fabe.health-=1` leaves 4. The first failure ends the run, so a partly edited document is
  // never played.
  for (const auto& text : override_texts_) {
    std::string problem;
    const auto edit = RosterOverride::parse(text, problem);
    if (!edit || !edit->apply(document, problem)) {
      err << "simulate: --override '" << text << "': " << problem << "\n";
      return 2;
    }
    overrides.push_back(edit->text());
  }
  Roster roster;
  if (!roster.load_document(document)) {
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

  // Counted by the simulator instead of by the list's size, as a twin pair is one id but two
  // characters: three ids with one pair among them make 4 players.
  int players = characters.empty() ? DEFAULT_PLAYERS : simulator.count_characters(characters);
  if (!players_text_.empty()) {
    if (!parse_int(players_text_, players)) {
      err << "simulate: --players must be a whole number, got '" << players_text_ << "'\n";
      return 2;
    }
    // When both options are given they must agree; neither overrules the other.
    if (!characters.empty() && players != simulator.count_characters(characters)) {
      err << "simulate: --characters brings " << simulator.count_characters(characters)
          << " characters (a twin pair counts as 2), but --players asks for " << players << "\n";
      return 2;
    }
  }
  if (!CommandArgs::check_players("simulate", players, err)) {
    return 2;
  }
  // A lone twin pair gets past the player check as 2 characters, yet it is a single side, so the
  // ids are counted as well.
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
  std::vector<std::uint64_t> seeds;
  // count tells whether an option was typed, which the bound text cannot show when it equals the
  // default.
  if (subcommand()->count("--seeds") > 0) {
    if (subcommand()->count("--seed") > 0) {
      err << "simulate: give --seed or --seeds, not both\n";
      return 2;
    }
    std::string problem;
    if (!parse_seed_list(seeds_text_, seeds, problem)) {
      err << "simulate: --seeds: " << problem << "\n";
      return 2;
    }
  } else {
    std::uint64_t seed = 0;
    if (!CommandArgs::read_seed("simulate", seed_text_, seed, err)) return 2;
    // The fresh seed is reported, so a run found interesting can be repeated.
    while (seed == 0) seed = Rng::fresh_seed();
    // Not 0 by now, since the loop above draws again until it gets something else; the report can
    // therefore name the seed that was really played.
    seeds.push_back(seed);
  }
  // Multiplied in 64 bits, where the largest int times the 10000 seeds allowed still fits. Past
  // this check the int product for total cannot overflow.
  if (static_cast<long long>(matches) * static_cast<long long>(seeds.size()) >
      std::numeric_limits<int>::max()) {
    err << "simulate: " << matches << " matches for each of " << seeds.size()
        << " seeds is more than one run can count\n";
    return 2;
  }
  const int total = matches * static_cast<int>(seeds.size());

  std::ofstream log_file;
  if (!log_path_.empty()) {
    // Opening empties an existing file, so it waits until the options have passed: a refused run
    // leaves an earlier log alone.
    log_file.open(log_path_, std::ios::out | std::ios::trunc);
    if (!log_file) {
      err << "simulate: cannot write the log to '" << log_path_ << "'\n";
      return 2;
    }
    // The sink holds a reference to log_file, which must stay open for as long as matches are
    // played.
    simulator.set_log_sink([&log_file](std::string_view line) { log_file << line << "\n"; });
  }

  // Warnings and errors from inside a match matter to whoever runs this; they go to the
  // error stream (and the log file), never into the report.
  const Log::Sink previous_sink = Log::set_sink([&err, &log_file](Log::Level, std::string_view line) {
    err << line << "\n";
    if (log_file.is_open()) log_file << line << "\n";
  });

  BalanceReport report(players, seeds);
  report.set_overrides(overrides);
  if (!roster_path_.empty()) report.set_roster_path(roster_path_);
  {
    // The enclosing block ends the bar's life before the report is written, and its destructor
    // clears the line.
    ProgressBar progress(err, total, is_terminal(err));
    int done = 0;
    // Each seed plays exactly the matches `--seed S` alone would, so one block of a
    // report can be looked into on its own.
    for (const std::uint64_t seed : seeds) {
      for (int index = 0; index < matches; ++index) {
        // The same match seed feeds both the line-up and the play, so with the same roster and
        // options one number is enough to set up that match again.
        const std::uint64_t match_seed = MatchSimulator::match_seed(seed, index);
        const auto lineup = characters.empty() ? simulator.draw_lineup(players, match_seed)
                                               : simulator.seat_lineup(characters, match_seed);
        if (log_file.is_open()) {
          // The index starts over with each seed while done runs on: 3 matches for each of 2 seeds
          // are headed 1 to 3 twice, and the bar counts to 6.
          log_file << "=== Match " << (index + 1) << " of " << matches << ", seed " << match_seed
                   << ": " << join(lineup, ", ") << " ===\n";
        }
        const MatchRecord record = simulator.play(lineup, match_seed);
        if (log_file.is_open() && record.fault) {
          log_file << "=== FAULT: " << record.fault_reason << " ===\n";
        }
        report.add(record);
        progress.update(++done);
      }
    }
  }
  // The sink refers to err and log_file, which belong to this call, so the earlier one is put back
  // before they go out of scope.
  Log::set_sink(previous_sink);

  if (json_) {
    out << report.to_json().dump() << "\n";
  } else {
    report.write_text(out);
  }
  if (log_file.is_open()) {
    // Writes are buffered, so a full disk may first show at the flush; the stream is tested after
    // it. The report is already out by then, and the exit code tells of the loss.
    log_file.flush();
    if (!log_file) {
      err << "simulate: writing the log to '" << log_path_ << "' failed\n";
      return 1;
    }
  }
  // A fault does not stop the batch or hold back the report, but it makes the exit code 1 so that
  // a script can notice.
  return report.faults().empty() ? 0 : 1;
}

}  // namespace quillon
