/*
 * Creates the game's screens and swaps them into the scene tree, so that callers need not include
 * the screen classes themselves. Most makers simply build one class. The match is the exception: a
 * factory stored here, if one has been set, is asked in its place.
 */
#include "ui/screen_router.hpp"

#include "engine/app.hpp"
#include "engine/scene_tree.hpp"
#include "ui/match/game_screen.hpp"
#include "ui/front/achievements_screen.hpp"
#include "ui/front/how_to_play.hpp"
#include "ui/front/main_menu.hpp"
#include "ui/front/settings_panel.hpp"
#include "ui/front/sign_in_screen.hpp"
#include "ui/front/splash_screen.hpp"

namespace quillon {
namespace {

// A static inside a function is built on first use, so the factory can be set or read at any time,
// even while other globals are still being set up.
ScreenRouter::Factory& match_factory() {
  static ScreenRouter::Factory factory;
  return factory;
}

}  // namespace

std::unique_ptr<Node> ScreenRouter::make_splash() { return std::make_unique<SplashScreen>(); }
std::unique_ptr<Node> ScreenRouter::make_sign_in() { return std::make_unique<SignInScreen>(); }
std::unique_ptr<Node> ScreenRouter::make_main_menu() { return std::make_unique<MainMenu>(); }
std::unique_ptr<Node> ScreenRouter::make_how_to_play() { return std::make_unique<HowToPlay>(); }
std::unique_ptr<Node> ScreenRouter::make_achievements() { return std::make_unique<AchievementsScreen>(); }

std::unique_ptr<Node> ScreenRouter::make_match_settings(std::function<void()> abandon, std::uint64_t seed,
                                                       const std::string& daily) {
  auto panel = std::make_unique<SettingsPanel>(false, seed, daily);
  // An empty callback is not connected, because calling an empty std::function throws.
  if (abandon) panel->abandon_requested.connect(std::move(abandon));
  return panel;
}

std::unique_ptr<Node> ScreenRouter::make_match() {
  // An empty factory tests as false and falls through to GameScreen, so setting an empty one
  // brings the default back. Whatever a set factory returns is passed on unchecked.
  if (const Factory& factory = match_factory()) return factory();
  return std::make_unique<GameScreen>();
}

void ScreenRouter::set_match_factory(Factory factory) { match_factory() = std::move(factory); }

void ScreenRouter::go_to(SceneTree* tree, std::unique_ptr<Node> screen) {
  // Without a tree the screen is not shown, and it is destroyed when this call ends, since
  // `screen` owns it.
  if (tree != nullptr) tree->set_screen(std::move(screen));
}

void ScreenRouter::quit() {
  // Does nothing when no app is running.
  if (App* app = App::current()) app->quit();
}

}  // namespace quillon
