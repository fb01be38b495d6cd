/*
 * Takes the bare command from its options to a running window. The constructor binds each option
 * to a member or to the process-wide strings of LaunchFolders, so the command line must be parsed
 * before run is called. run checks the size, the player count and the seed, then sets the folders,
 * and builds the App after that. For --watch or --play, requested_match turns the options into a
 * HandoffRecord, which is left with GameHandoff before the match screen is made. A refused option
 * ends with 2, a failed start or an unloadable roster with 1.
 */
#include "app/game_launcher.hpp"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <ostream>

#include <CLI/CLI.hpp>
#include <SDL.h>

#include "app/command_args.hpp"
#include "audio/sound_effects.hpp"
#include "core/platform/packaged_files.hpp"
#include "core/platform/private_storage.hpp"
#include "engine/app.hpp"
#include "engine/user_storage.hpp"
#include "ui/widgets/haptics.hpp"
#include "ui/widgets/ui_scale.hpp"
#include "core/match/game_state.hpp"
#include "ui/widgets/game_handoff.hpp"
#include "ui/match/game_screen.hpp"
#include "ui/screen_router.hpp"

namespace quillon {

// The string lives until the process ends, so the reference bound to an option stays valid however
// long the parser keeps it.
std::string& LaunchFolders::data_root() {
  static std::string folder;
  return folder;
}

std::string& LaunchFolders::storage_root() {
  static std::string folder;
  return folder;
}

GameLauncher::GameLauncher(CLI::App& app) {
  // One run of the command line must not inherit the folders of an earlier one.
  LaunchFolders::data_root().clear();
  LaunchFolders::storage_root().clear();
  app.add_option("--size", size_, "Window size in points, WxH")->capture_default_str();
  app.add_option("--data", LaunchFolders::data_root(), "Folder holding data/ and assets/");
  app.add_option("--storage", LaunchFolders::storage_root(), "Private folder for settings files");
  auto* watch = app.add_flag("--watch", watch_, "Open straight into a match the computer plays on its own");
  auto* play = app.add_option("--play", play_, "Open straight into a match for this character (a roster id)");
  // CLI11 refuses the two together while parsing, so the code below can treat an empty play_ as
  // watching.
  watch->excludes(play);
  // The range is checked for a value that was given; without the option players_ stays 0, which
  // run and requested_match read as "not given".
  app.add_option("--players", players_, "Characters in that match, 2 to 6 (default 4)")
      ->check(CLI::Range(MIN_PLAYERS, MAX_PLAYERS));
  app.add_option("--seed", seed_text_, "Seed of that match, as simulate --log prints it; 0 draws a fresh one");
}

// Fills the seats in one pass over a preference order, skipping ids the roster lacks and ids
// already seated. With the usual four all in the roster, player nyx_9 and 4 seats, the cast is
// nyx_9, wild_bill, alice, old_growth.
std::vector<std::string> GameLauncher::choose_cast(const std::vector<std::string>& roster, const std::string& player,
                                                   int players, std::ostream& err) {
  std::vector<std::string> cast;
  if (!player.empty()) {
    if (std::find(roster.begin(), roster.end(), player) == roster.end()) {
      err << "--play: no character '" << player << "'; characters: ";
      for (std::size_t i = 0; i < roster.size(); ++i) err << (i > 0 ? ", " : "") << roster[i];
      err << "\n";
      return {};
    }
    cast.push_back(player);
  }
  // The watched match's usual four come first, so `--watch` alone matches the game's own.
  std::vector<std::string> order{"wild_bill", "alice", "old_growth", "nyx_9"};
  for (const std::string& id : roster) {
    if (std::find(order.begin(), order.end(), id) == order.end()) order.push_back(id);
  }
  for (const std::string& id : order) {
    if (static_cast<int>(cast.size()) >= players) break;
    if (std::find(roster.begin(), roster.end(), id) == roster.end()) continue;
    if (std::find(cast.begin(), cast.end(), id) == cast.end()) cast.push_back(id);
  }
  // An empty list is the sign of failure that requested_match tests for, so a short cast is
  // dropped whole rather than returned.
  if (static_cast<int>(cast.size()) < players) {
    err << "The roster has only " << cast.size() << " characters for " << players << " seats\n";
    return {};
  }
  return cast;
}

// from_chars stops at the first character that is no digit, so comparing the end pointers refuses
// "540 x960" and "540x960px" while "540x960" gives 540 and 960. The outputs may already be written
// when the result is false, so a caller must not use them then.
bool GameLauncher::parse_size(const std::string& text, int& width, int& height) {
  const std::size_t cross = text.find('x');
  if (cross == std::string::npos) return false;
  const char* begin = text.data();
  const char* end = begin + text.size();
  const auto [w_end, w_error] = std::from_chars(begin, begin + cross, width);
  const auto [h_end, h_error] = std::from_chars(begin + cross + 1, end, height);
  return w_error == std::errc() && h_error == std::errc() && w_end == begin + cross && h_end == end &&
         width >= 1 && height >= 1 && width <= MAX_SIDE && height <= MAX_SIDE;
}

// A data folder named by the user must be usable or the start ends here. Without one, the
// executable's folder is tried and passed over silently if it holds no packaged files.
bool GameLauncher::apply_folders(const std::string& data_root, const std::string& storage_root, std::ostream& err) {
  if (!data_root.empty()) {
    if (!PackagedFiles::is_packaged_folder(data_root)) {
      err << "--data: " << data_root << " holds neither data/ nor assets/\n";
      return false;
    }
    PackagedFiles::set_root(data_root);
  } else if (char* base = SDL_GetBasePath()) {
    // An installed game carries its packaged folder beside the executable.
    const std::string folder = base;
    // SDL hands over ownership of this string, so it is copied into folder before it is freed.
    SDL_free(base);
    if (PackagedFiles::is_packaged_folder(folder)) PackagedFiles::set_installed_root(folder);
  }
  UserStorage::set_root(storage_root);
  // Asked for after set_root, so that the folder named on the command line can count. An empty
  // answer is reported but does not stop the start.
  const std::string storage = UserStorage::root();
  if (storage.empty()) {
    err << "No private storage folder could be made; settings will not be kept\n";
  }
  PrivateStorage::set_folder(storage);
  return true;
}

std::optional<std::uint64_t> GameLauncher::seed(std::ostream& err) const {
  std::uint64_t seed = 0;
  if (!seed_text_.empty() && !CommandArgs::read_seed("quillon", seed_text_, seed, err)) return std::nullopt;
  return seed;
}

// exit_code is set to 2 at once and changes to 1 if the roster will not load. It still holds 2 on
// success, so it means something only when nothing is returned.
std::optional<HandoffRecord> GameLauncher::requested_match(std::ostream& err, int& exit_code) const {
  exit_code = 2;
  const std::optional<std::uint64_t> chosen = seed(err);
  if (!chosen) return std::nullopt;
  HandoffRecord record;
  // The record keeps the seed's 64 bits in a signed field; the match takes them back unsigned.
  record.seed = static_cast<std::int64_t>(*chosen);
  record.watch_mode = play_.empty();
  // Plain --watch skips this block and hands over a record without selections; the roster is read
  // here just to name a cast.
  if (!play_.empty() || players_ > 0) {
    GameState roster_reader;
    if (!roster_reader.load_roster()) {
      err << "The roster cannot be loaded (see the log)\n";
      exit_code = 1;
      return std::nullopt;
    }
    const std::vector<std::string> cast =
        choose_cast(roster_reader.available_character_ids(), play_, players_ > 0 ? players_ : 4, err);
    if (cast.empty()) return std::nullopt;
    // The flag is true for every seat when watching. Otherwise it is false for the front seat
    // alone, where choose_cast put the player: --play alice gives alice false and the rest true.
    for (const std::string& id : cast) record.selections.push_back({id, record.watch_mode || id != cast.front()});
  }
  return record;
}

int GameLauncher::run(std::ostream& /*out*/, std::ostream& err) {
  AppOptions options;
  if (!parse_size(size_, options.width, options.height)) {
    err << "--size must be WxH with sides from 1 to " << MAX_SIDE << ", got '" << size_ << "'\n";
    return 2;
  }
  if (players_ > 0 && !watch_ && play_.empty()) {
    err << "--players goes with --watch or --play; the menu chooses them otherwise\n";
    return 2;
  }
  // A seed that names no match is refused before any window opens.
  if (!seed(err)) return 2;
  if (!apply_folders(LaunchFolders::data_root(), LaunchFolders::storage_root(), err)) return 2;
#ifdef __EMSCRIPTEN__
  // The page calls back into the application after this returns: it lives as long as the page.
  App& app = *new App(options);
#else
  App app(options);
#endif
  // The app has already logged why it could not start; saying it again adds nothing.
  if (!app.ok()) return 1;
  Haptics::instance();
  SoundEffects::instance();
  UIScale::apply_text_size();
  // Bare `quillon` is the whole game from its splash screen; --watch and --play go
  // straight into a match.
  if (!watch_ && play_.empty()) {
    app.tree().set_screen(ScreenRouter::make_splash());
    return app.run();
  }
  int exit_code = 0;
  const std::optional<HandoffRecord> record = requested_match(err, exit_code);
  if (!record) return exit_code;
  // The record is put in place before any GameScreen code runs.
  GameHandoff::put(*record);
  app.tree().set_screen(std::make_unique<GameScreen>());
  return app.run();
}

}  // namespace quillon
