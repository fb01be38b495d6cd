#include "app/game_launcher.hpp"

#include <charconv>
#include <filesystem>
#include <ostream>

#include <CLI/CLI.hpp>
#include <SDL.h>

#include "core/platform/packaged_files.hpp"
#include "core/platform/private_storage.hpp"
#include "engine/app.hpp"
#include "engine/user_storage.hpp"
#include "ui/haptics.hpp"
#include "ui/screen_router.hpp"

namespace quillon {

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
}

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
    SDL_free(base);
    if (PackagedFiles::is_packaged_folder(folder)) PackagedFiles::set_installed_root(folder);
  }
  UserStorage::set_root(storage_root);
  const std::string storage = UserStorage::root();
  if (storage.empty()) {
    err << "No private storage folder could be made; settings will not be kept\n";
  }
  PrivateStorage::set_folder(storage);
  return true;
}

int GameLauncher::run(std::ostream& /*out*/, std::ostream& err) {
  AppOptions options;
  if (!parse_size(size_, options.width, options.height)) {
    err << "--size must be WxH with sides from 1 to " << MAX_SIDE << ", got '" << size_ << "'\n";
    return 2;
  }
  if (!apply_folders(LaunchFolders::data_root(), LaunchFolders::storage_root(), err)) return 2;
  App app(options);
  if (!app.ok()) {
    err << app.error() << "\n";
    return 1;
  }
  Haptics::instance();
  // The match screen is joined here: ScreenRouter::set_match_factory names it once,
  // and until it does the router opens its stand-in.
  app.tree().set_screen(ScreenRouter::make_splash());
  return app.run();
}

}  // namespace quillon
