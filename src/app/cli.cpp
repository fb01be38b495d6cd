/*
 * Parses the arguments and hands control to the one subcommand they name, or to the game launcher
 * if they name none. The commands declare their options on the app as they are constructed, so
 * they must all exist before the parse, and they stay owned here until the chosen one has run.
 */
#include "app/cli.hpp"

#include <algorithm>
#include <memory>
#include <ostream>

#include <CLI/CLI.hpp>

#include "app/board_command.hpp"
#include "app/command.hpp"
#include "app/duel_command.hpp"
#include "app/eval_command.hpp"
#include "app/game_launcher.hpp"
#include "app/shot_command.hpp"
#include "app/simulate_command.hpp"
#include "core/platform/build_info.hpp"

namespace quillon {

namespace {

constexpr int USAGE_ERROR = 2;

}  // namespace

int Cli::run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  CLI::App app{"Quillon: a hex-board strategy game whose fights are hands of poker.", "quillon"};
  // None or one subcommand is accepted, which is why the loop below can stop at the first parsed
  // one.
  app.require_subcommand(0, 1);
  app.set_version_flag("--version", "quillon " + BuildInfo::version());
  GameLauncher launcher(app);

  std::vector<std::unique_ptr<Command>> commands;
  commands.push_back(std::make_unique<BoardCommand>(app));
  commands.push_back(std::make_unique<EvalCommand>(app));
  commands.push_back(std::make_unique<DuelCommand>(app));
  commands.push_back(std::make_unique<SimulateCommand>(app));
  commands.push_back(std::make_unique<ShotCommand>(app));

  try {
    // CLI11 takes a vector of arguments last-first.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    app.parse(reversed);
  } catch (const CLI::ParseError& error) {
    // CLI11 reports --help and --version by throwing too, with a success code; app.exit then
    // prints their text and returns 0.
    if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
      return app.exit(error, out, err);
    }
    // Every usage error is the documented 2 with one line, whatever CLI11 numbers it.
    err << "quillon: " << error.what() << " (see --help)\n";
    return USAGE_ERROR;
  }

  for (const auto& command : commands) {
    if (command->subcommand()->parsed()) return command->run(out, err);
  }

  return launcher.run(out, err);
}

}  // namespace quillon
