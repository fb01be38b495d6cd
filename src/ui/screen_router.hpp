#pragma once
// Where each screen of the game's flow leads: splash, sign-in, menu, match, how to play,
// achievements.
// The screens name their successors through here instead of including one another, and
// the match screen is made by one replaceable factory, so the front end can run before
// (and without) the real match screen. Replacing happens at the end of the frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace quillon {

class Node;
class SceneTree;

class ScreenRouter {
 public:
  using Factory = std::function<std::unique_ptr<Node>()>;

  static std::unique_ptr<Node> make_splash();
  static std::unique_ptr<Node> make_sign_in();
  static std::unique_ptr<Node> make_main_menu();
  // The match screen for the hand-over record just put; reads it when it opens.
  static std::unique_ptr<Node> make_match();
  static std::unique_ptr<Node> make_how_to_play();
  static std::unique_ptr<Node> make_achievements();
  // The settings panel in its in-match form, showing the match's seed (none for 0) and the day
  // of a daily board; "Abandon match" calls `abandon`.
  static std::unique_ptr<Node> make_match_settings(std::function<void()> abandon, std::uint64_t seed = 0,
                                                   const std::string& daily = {});

  // Replaces the screen of the tree a screen lives in (its own `tree()`), at the end of the
  // frame; nothing for a screen outside a tree.
  static void go_to(SceneTree* tree, std::unique_ptr<Node> screen);
  static void go_to_sign_in(SceneTree* tree) { go_to(tree, make_sign_in()); }
  static void go_to_main_menu(SceneTree* tree) { go_to(tree, make_main_menu()); }
  static void go_to_match(SceneTree* tree) { go_to(tree, make_match()); }
  static void go_to_how_to_play(SceneTree* tree) { go_to(tree, make_how_to_play()); }
  static void go_to_achievements(SceneTree* tree) { go_to(tree, make_achievements()); }
  // Ends the application at the end of this frame.
  static void quit();

  // Replaces the factory of the match screen; an empty one brings back the default.
  static void set_match_factory(Factory factory);
};

}  // namespace quillon
