/*
 * Renders one named screen headless and saves the picture as a PNG. run checks the options and
 * folders before it builds the App, returning 2 for a bad one. It then sets the text size, puts up
 * the screen, lets ScreenCatalog settle it, steps the frames and saves; a failed start or save
 * returns 1. The folder options fill the same LaunchFolders strings as the game's own command.
 */
#include "app/shot_command.hpp"

#include <algorithm>
#include <charconv>
#include <ostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/game_launcher.hpp"
#include "core/settings/user_prefs.hpp"
#include "core/base/format.hpp"
#include "engine/app.hpp"
#include "engine/text_layout.hpp"
#include "showcase/screen_catalog.hpp"
#include "ui/widgets/ui_scale.hpp"

namespace quillon {

ShotCommand::ShotCommand(CLI::App& app)
    : Command(app.add_subcommand("shot", "Render a screen headless into a PNG file")) {
  subcommand()->add_option("--screen", screen_, "Screen to render")->required();
  subcommand()->add_option("--out", out_, "PNG file to write")->required();
  subcommand()->add_option("--size", size_, "Target size in pixels, WxH")->capture_default_str();
  subcommand()->add_option("--frames", frames_, "Frames of 1/60 s to run before the picture")
      ->capture_default_str();
  subcommand()->add_option("--seed", seed_text_, "Whole-number seed for screens that draw one")
      ->capture_default_str();
  subcommand()->add_option("--text-size", text_size_,
                           "Text size in percent (100, 125 or 150); the stored preference when not given");
  // The same folders the game takes, so a shot never has to touch a real profile.
  subcommand()->add_option("--data", LaunchFolders::data_root(), "Folder holding data/ and assets/");
  subcommand()->add_option("--storage", LaunchFolders::storage_root(), "Private folder for settings files");
}

int ShotCommand::run(std::ostream& out, std::ostream& err) {
  AppOptions options;
  options.headless = true;
  if (!GameLauncher::parse_size(size_, options.width, options.height)) {
    err << "shot: --size must be WxH with sides from 1 to " << GameLauncher::MAX_SIDE << ", got '" << size_
        << "'\n";
    return 2;
  }
  // At 1/60 s a frame, the upper limit of 100000 comes to about 28 minutes of screen time.
  if (frames_ < 1 || frames_ > MAX_FRAMES) {
    err << "shot: --frames must be between 1 and " << MAX_FRAMES << ", got " << frames_ << "\n";
    return 2;
  }
  std::uint64_t seed = 0;
  const char* end = seed_text_.data() + seed_text_.size();
  // An unsigned from_chars takes neither sign nor space, so "-1" and " 7" fail, and the end check
  // refuses "7a". Unlike in a simulate run, 0 is passed on as it is.
  if (const auto [rest, error] = std::from_chars(seed_text_.data(), end, seed);
      error != std::errc() || rest != end || seed_text_.empty()) {
    err << "shot: --seed must be a whole number, got '" << seed_text_ << "'\n";
    return 2;
  }
  const std::vector<std::string> names = ScreenCatalog::names();
  if (std::find(names.begin(), names.end(), screen_) == names.end()) {
    err << "shot: unknown screen '" << screen_ << "'; known screens: " << join(names, ", ") << "\n";
    return 2;
  }
  if (!out_.ends_with(".png")) {
    err << "shot: --out must name a .png file, got '" << out_ << "'\n";
    return 2;
  }
  const auto& sizes = UserPrefs::TEXT_SIZES;
  // 0 stands for "not given" and skips the check; the stored preference is used further down.
  if (text_size_ != 0 && std::find(sizes.begin(), sizes.end(), text_size_) == sizes.end()) {
    err << "shot: --text-size must be 100, 125 or 150, got " << text_size_ << "\n";
    return 2;
  }
  if (!GameLauncher::apply_folders(LaunchFolders::data_root(), LaunchFolders::storage_root(), err)) return 2;

  App app(options);
  if (!app.ok()) {
    err << "shot: " << app.error() << "\n";
    return 1;
  }
  // A shot at another size of text leaves the stored preference as it is; the size goes
  // back to what it was when the shot is done, as the command may run inside a test.
  struct Restore {
    // Read when restore is declared, before either branch below changes the scale. The destructor
    // then runs on every way out from here, a failed save included.
    float scale = TextLayout::reading_scale();
    ~Restore() { TextLayout::set_reading_scale(scale); }
  } restore;
  if (text_size_ != 0) {
    TextLayout::set_reading_scale(static_cast<float>(text_size_) / 100.0f);
  } else {
    UIScale::apply_text_size();
  }
  // Made after the text scale is set, so the screen is built with that scale in effect.
  app.tree().set_screen(ScreenCatalog::make(screen_, seed));
  ScreenCatalog::settle(app.tree());
  // The step is fixed rather than measured, so the speed of the machine does not change how much
  // time the screen sees: the default 30 frames are half a second.
  for (int i = 0; i < frames_; ++i) app.frame(FRAME_SECONDS);
  if (!app.save_png(out_)) {
    err << "shot: cannot write " << out_ << "\n";
    return 1;
  }
  out << "Wrote " << out_ << " (" << screen_ << ", " << options.width << "x" << options.height << ", "
      << frames_ << " frames";
  if (text_size_ != 0) out << ", text " << text_size_ << "%";
  out << ")\n";
  return 0;
}

}  // namespace quillon
