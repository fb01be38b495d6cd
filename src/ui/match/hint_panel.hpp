#pragma once
// The first-match hints over the board's lower edge: one short hint at a time, each shown
// once, picked from what the player's turn looks like, and a button that turns them off.
// A hint picked in a frame stays for the rest of it, so the several refreshes of one
// action do not use up hints the player never saw.

#include <set>
#include <string>

#include "core/base/signal.hpp"
#include "engine/panel.hpp"

namespace quillon {

class Label;

class HintPanel : public Panel {
 public:
  static constexpr float HEIGHT = 170.0f;
  static constexpr float HEIGHT_LANDSCAPE = 200.0f;

  // What the player's turn shows now, for the hint that explains it.
  struct Turn {
    bool threats = false;
    bool out_of_movement = false;
    bool holding_powerups = false;
    bool confirm_moves = true;
    // The turn's options are not on the board yet: there is nothing to explain.
    bool options_pending = false;
  };

  HintPanel();

  bool enabled() const { return enabled_; }
  // Turns the hints on or off; turning them on shows each hint again.
  void set_enabled(bool enabled);
  // Picks the hint for this turn, or hides the panel when none applies or `quiet` holds
  // (not the player's turn, a watched match, the end).
  void show_for(bool quiet, const Turn& turn);
  // A new frame may pick a new hint.
  void new_frame() { picked_this_frame_ = false; }
  // The hint on show, or "" when the panel is hidden.
  const std::string& key() const { return key_; }
  // Puts the hint away without turning hints off (a move preview takes its place).
  void put_away();

  // "Got it": the player wants no more hints.
  Signal<> dismissed;

 private:
  bool enabled_ = false;
  std::set<std::string> seen_;
  std::string key_;
  bool picked_this_frame_ = false;
  Label* text_ = nullptr;
};

}  // namespace quillon
