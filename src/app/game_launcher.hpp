#pragma once
// `quillon` without a subcommand: opens the game's window and runs it, straight into a
// watched match (`--watch`) or a match for the player (`--play ID`) when asked. Also holds the
// start-up every way of running the game shares: the window size argument, and where
// the packaged files and the private storage folder are.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "ui/widgets/game_handoff.hpp"

namespace CLI {
class App;
}

namespace quillon {

class GameLauncher {
 public:
  static constexpr const char* DEFAULT_SIZE = "540x960";
  static constexpr int MAX_SIDE = 8192;
  static constexpr int MIN_PLAYERS = 2;
  static constexpr int MAX_PLAYERS = 6;

  // Declares the options of the bare command on the root of the command line.
  explicit GameLauncher(CLI::App& app);
  int run(std::ostream& out, std::ostream& err);

  // "WxH" with both sides from 1 to MAX_SIDE.
  static bool parse_size(const std::string& text, int& width, int& height);
  // Points packaged files and private storage where the options, the environment or the
  // installation say; returns false with a message when a named folder is unusable.
  static bool apply_folders(const std::string& data_root, const std::string& storage_root, std::ostream& err);
  // The seats of the match asked for on the command line: the player's character first
  // (unless watching), then computer characters in roster order. Empty with a message
  // when the request cannot be met.
  static std::vector<std::string> choose_cast(const std::vector<std::string>& roster, const std::string& player,
                                              int players, std::ostream& err);
  // The `--seed` given, read as every command reads one (0 when none was given); nothing,
  // with the message written, for one that is no whole number.
  std::optional<std::uint64_t> seed(std::ostream& err) const;
  // The match `--watch` or `--play` asks for, once the options are parsed; nothing, with
  // the message written and exit_code set, when the request cannot be met.
  std::optional<HandoffRecord> requested_match(std::ostream& err, int& exit_code) const;

 private:
  std::string size_ = DEFAULT_SIZE;
  bool watch_ = false;
  std::string play_;
  int players_ = 0;
  std::string seed_text_ = "0";
};

// The packaged and storage folders named on the command line, shared by every command
// that starts the engine.
struct LaunchFolders {
  static std::string& data_root();
  static std::string& storage_root();
};

}  // namespace quillon
