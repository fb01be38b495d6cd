#pragma once
// A short vibration for every button press of the game. Lives for the whole run above
// every screen; once attached it hooks every button already in the tree and every one
// added later, each exactly once. The setting is the preference haptics_enabled.

#include <unordered_set>

#include "engine/node.hpp"

namespace quillon {

class Haptics : public Node {
 public:
  static constexpr int TAP_MS = 18;
  static constexpr const char* PREF_KEY = "haptics_enabled";

  // The one service, created on the first call and attached at the end of the frame;
  // null before the application is up.
  static Haptics* instance();
  static bool enabled();
  static void set_enabled(bool value);
  // One vibration when enabled; nothing otherwise.
  static void tap();

  Haptics();
  ~Haptics() override;
  // Buttons hooked so far.
  std::size_t hooked() const { return hooked_.size(); }

 protected:
  void entered_tree() override;
  void exiting_tree() override;

 private:
  void hook_all(Node& node);
  void hook(Node& node);

  std::unordered_set<std::uint64_t> hooked_;
  std::size_t connection_ = 0;
  bool listening_ = false;
};

}  // namespace quillon
