#pragma once
// Everything the match screen lays over the board: the top panel's lines (whose turn,
// the round and movement, the credits, what a hovered tile would cost), the roster, the
// settings and recentre buttons, the log strip, the powerup bar, the move confirm bar,
// the action row, the hint and the combat banner, placed for a portrait or a landscape
// window. Lets every press it does not take through to the board; says nothing of the
// match of its own: the screen fills it in.

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/signal.hpp"
#include "engine/node.hpp"
#include "engine/rect.hpp"

namespace quillon {

class ActionRow;
class Button;
class Character;
class CombatBanner;
class EventLogPanel;
class HintPanel;
class Label;
class MoveConfirmBar;
class Panel;
class PowerupBar;
class RecapCard;
class RosterPanel;

class MatchHud : public Node {
 public:
  static constexpr float TOP_PANEL_HEIGHT = 250.0f;
  static constexpr float BOTTOM_CHROME_HEIGHT = 740.0f;
  static constexpr float CONFIRM_BAR_HEIGHT_LANDSCAPE = 300.0f;
  static constexpr float SIDE_CHROME_WIDTH = 280.0f;
  static constexpr float LANDSCAPE_COLUMN_RIGHT = -140.0f;
  static constexpr float LANDSCAPE_COLUMN_WIDTH = 820.0f;
  static constexpr float LANDSCAPE_COLUMN_GAP = 12.0f;
  static constexpr float LANDSCAPE_WIDE_COLUMN_WIDTH = 1100.0f;
  static constexpr float CORNER_BUTTON = 120.0f;
  static constexpr float EDGE_INSET = 16.0f;

  MatchHud();

  // Places every bar for the window's shape.
  void place(bool landscape);
  bool is_landscape() const { return landscape_; }
  // Where the move confirm bar covers the window, in layout units.
  Rect confirm_bar_rect(Vec2 window) const;

  // The top panel's lines.
  void show_turn(const Character& active, int round, double movement_left);
  // The player's balance and what its character has found in this match; `kept` tells
  // whether the match's end will bank it.
  void show_credits(int balance, int found, bool kept);
  void hide_credits();
  // During a computer's turn the line tells that character's purse, not the player's.
  void show_carried(int credits);
  // The speed of the computer's turns: 1, 2 or 4, or 0 for straight to the player's turn.
  void show_speed(int speed);
  void show_status(const std::string& text);
  void show_ending(const std::string& character_text, int rounds);
  void set_hover(const std::string& text);

  RosterPanel& roster() { return *roster_; }
  EventLogPanel& log_strip() { return *log_strip_; }
  PowerupBar& powerups() { return *powerups_; }
  MoveConfirmBar& confirm_bar() { return *confirm_bar_; }
  ActionRow& actions() { return *actions_; }
  HintPanel& hint() { return *hint_; }
  CombatBanner& banner() { return *banner_; }
  RecapCard& recap() { return *recap_; }
  // Shows the recap where the hint would stand, as tall as its lines need.
  void show_recap(const std::vector<std::string>& lines, Vec2 window);

  Signal<> settings_pressed;
  Signal<> recentre_pressed;
  Signal<> speed_pressed;

 private:
  void layout_children() override;
  void place_bars();
  float confirm_bar_height(Vec2 window) const;

  float placed_confirm_height_ = 0.0f;
  std::uint64_t placed_reading_ = 0;
  bool landscape_ = false;
  std::vector<std::string> recap_lines_;
  Label* character_ = nullptr;
  Label* status_ = nullptr;
  Label* credits_ = nullptr;
  Label* hover_ = nullptr;
  Button* speed_ = nullptr;
  RosterPanel* roster_ = nullptr;
  EventLogPanel* log_strip_ = nullptr;
  PowerupBar* powerups_ = nullptr;
  MoveConfirmBar* confirm_bar_ = nullptr;
  ActionRow* actions_ = nullptr;
  HintPanel* hint_ = nullptr;
  CombatBanner* banner_ = nullptr;
  RecapCard* recap_ = nullptr;
};

}  // namespace quillon
