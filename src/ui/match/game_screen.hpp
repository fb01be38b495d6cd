#pragma once
// The screen a match is played on. Owns the match (GameState), the computer player and
// every panel: the board seen through a camera, the HUD over it and the overlays it opens.
// It is the only code that calls the match's operations; event handlers only record and
// refresh, and the per-frame update drives the match in a fixed order of waits.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ai/ai_player.hpp"
#include "ai/computer_fight_chooser.hpp"
#include "core/base/scoped_connection.hpp"
#include "core/base/signal.hpp"
#include "core/hex/hex_coord.hpp"
#include "engine/camera2d.hpp"
#include "engine/color.hpp"
#include "engine/node.hpp"
#include "ui/widgets/game_handoff.hpp"

namespace quillon {

class Button;
class CameraView;
class CheckButton;
class Character;
class Combat;
class CombatSide;
class EndScreen;
class EventLogPanel;
class GameState;
class HexBoardView;
class Label;
class MatchRewards;
class Panel;
class RichTextLabel;
class RosterPanel;
class Tween;

class GameScreen : public Node {
 public:
  // Layout, camera and HUD.
  static constexpr float TOP_PANEL_HEIGHT = 250.0f;
  static constexpr float BOTTOM_CHROME_HEIGHT = 740.0f;
  static constexpr float SIDE_CHROME_WIDTH = 280.0f;
  static constexpr float LANDSCAPE_COLUMN_RIGHT = -140.0f;
  static constexpr float LANDSCAPE_COLUMN_WIDTH = 820.0f;
  static constexpr float LANDSCAPE_COLUMN_GAP = 12.0f;
  static constexpr float LANDSCAPE_WIDE_COLUMN_WIDTH = 1100.0f;
  static constexpr float DEFAULT_ZOOM = 2.5f;
  static constexpr float MAX_ZOOM = 5.0f;
  static constexpr float MIN_ZOOM_FALLBACK = 0.18f;
  static constexpr double CENTRE_ON_TURN_TIME = 0.35;
  static constexpr double OPENING_SWEEP_HOLD = 0.4;
  static constexpr double OPENING_SWEEP_TIME = 0.85;
  static constexpr float PAN_GESTURE_SPEED = 12.0f;
  static constexpr float WHEEL_ZOOM_STEP = 1.12f;
  static constexpr int LOG_HISTORY_LIMIT = 40;
  // Turn flow.
  static constexpr double AI_TURN_DELAY = 0.35;
  static constexpr double AUTO_END_DELAY = 0.9;
  // Moves and board actions.
  static constexpr int MAX_ROUTES = 3;
  // Notices.
  static constexpr double COMBAT_BANNER_TIME = 2.2;
  static constexpr double MAGNET_NOTICE_TIME = 3.8;
  static constexpr std::uint32_t LOOT_COLOUR = 0x6fce6a;

  // The overlay on which the player plays a fight: made from the fight and the player's
  // side, it must call `closed` once when the fight has been played out.
  using CombatScreenFactory =
      std::function<std::unique_ptr<Node>(Combat& fight, const CombatSide& human, std::function<void()> closed)>;
  // The in-match settings overlay; it calls `abandon` when the player asks to leave.
  using SettingsPanelFactory = std::function<std::unique_ptr<Node>(std::function<void()> abandon)>;
  // What replaces the match screen when the player leaves it.
  using MenuFactory = std::function<std::unique_ptr<Node>()>;

  // What every new match screen uses: by default the combat screen, the settings panel's
  // in-match form and the main menu. An empty combat factory plays the player's fights out
  // with the computer's choices, an empty settings factory gives the settings panel, and an
  // empty menu factory quits the application on leaving.
  static void set_default_combat_screen_factory(CombatScreenFactory factory);
  static void set_default_settings_panel_factory(SettingsPanelFactory factory);
  static void set_default_menu_factory(MenuFactory factory);

  // Takes the hand-over record (GameHandoff) when it enters the tree and starts the match.
  GameScreen();
  // Plays this record instead of the stored one.
  explicit GameScreen(HandoffRecord record);
  ~GameScreen() override;

  void set_combat_screen_factory(CombatScreenFactory factory) { combat_factory_ = std::move(factory); }

  // Null until the screen is in the tree, and when the match could not start.
  GameState* state() { return started_ ? state_.get() : nullptr; }
  const GameState* state() const { return started_ ? state_.get() : nullptr; }
  HexBoardView& view() { return *view_; }
  const Camera2D& camera() const;
  bool is_landscape() const { return landscape_; }
  bool is_watch_mode() const { return watch_mode_; }
  bool is_busy() const { return busy_; }
  bool is_auto_ending() const { return auto_ending_; }
  double ai_cooldown() const { return ai_cooldown_; }
  bool opening_sweep_running() const;
  bool camera_animating() const;
  const std::deque<std::string>& log_history() const { return log_history_; }
  const std::vector<HandoffSeat>& match_selections() const { return selections_; }
  EventLogPanel& event_log() { return *log_panel_; }
  HexCoord preview_coord() const { return preview_coord_; }
  bool is_engage_armed() const { return engage_armed_; }
  // The hint on show, or "" when the hint panel is hidden.
  const std::string& hint_key() const { return hint_key_; }
  bool magnet_waiting() const { return pending_magnet_ != nullptr; }
  std::size_t reveals_waiting() const { return pending_reveals_.size(); }

  // Camera.
  float min_zoom() const;
  void zoom_by(float factor);
  void recentre();

  // The player's actions; each is ignored while busy, in a computer turn or after the end.
  void press_tile(HexCoord coord);
  void press_end_turn();
  void confirm_preview();
  void cancel_preview();
  void next_route();
  void press_powerup(const std::string& card_id);
  void open_powerup_hand();
  void press_switch_twin();
  void press_drop_ring();
  void dismiss_hints();
  // Brings every label, bar, button and the hint up to date with the match, as after any
  // change made from outside the screen (the settings panel, a test).
  void refresh();
  void open_settings();
  void show_log_history();
  // Asks first unless the match is already over.
  void request_abandon();
  void restart_match();
  void leave_to_menu();

  // A computer turn was taken (after its cooldown), for pacing checks.
  Signal<> computer_turn_taken;

 protected:
  void entered_tree() override;
  void update(double seconds) override;
  bool intercept_input(const InputEvent& event) override;
  bool handle_input(const InputEvent& event) override;

 private:
  friend class MatchShowcase;

  // Building.
  void build_panels();
  void build_confirm_bar();
  void build_powerup_bar();
  void build_notices();
  void place_bars();
  void start_match();
  void subscribe();

  // Camera and HUD.
  Vec2 screen_size() const;
  void frame_board();
  Vec2 opening_focus() const;
  void centre_on(const Character& character);
  void stop_camera_tween();
  void pan_by(Vec2 screen_motion);
  void refresh_roster();
  void refresh_credits_label();
  void on_tile_hovered(HexCoord coord);
  void on_log(const std::string& markup);
  void log_coloured(Color colour, const std::string& text);

  // Turn flow.
  void on_turn_began(const Character& character);
  void show_player_options();
  void clear_board_marks();
  void set_preview(HexCoord coord);
  Rect confirm_bar_rect() const;
  void keep_clear_of_confirm_bar(HexCoord coord);
  double preview_cost() const;
  void write_preview_line();
  void refresh_route_button();
  void commit_move(HexCoord coord);
  void toggle_engage();
  void discard(const std::string& card_id);
  void refresh_actions(const Character* active);
  void rebuild_powerup_bar(const Character* active);
  std::string chip_refusal(const Character& character, const std::string& card_id);
  void refresh_hint(const Character* active);
  void show_combat_banner(const Combat& fight);
  void on_board_powerup(const Character& character, const std::string& card_id);
  void show_magnet_notice();
  void present_combat();
  void finish_presented_combat(bool was_computer_turn);
  void maybe_auto_end_turn();
  void end_turn();
  void ask_refusal(const Character& defender, const Character& attacker);
  void ask_ring(const Character& holder, const Character& opponent);
  void show_next_reveal();
  void show_elimination();
  void on_combat_finished(Combat& fight);
  void on_match_over(const std::string& character_text, std::unique_ptr<EndScreen> end_screen);
  void offer_another_match();
  bool is_players_turn() const;
  bool player_may_act() const;
  Node* open_overlay(std::unique_ptr<Node> overlay);

  HandoffRecord record_;
  bool take_handoff_ = false;
  bool started_ = false;
  bool match_running_ = false;
  bool landscape_ = false;
  bool watch_mode_ = false;
  std::vector<HandoffSeat> selections_;

  std::unique_ptr<MatchRewards> rewards_;
  ComputerFightChooser fight_chooser_;
  std::unique_ptr<GameState> state_;
  std::unique_ptr<AIPlayer> ai_;
  std::vector<ScopedConnection> connections_;
  CombatScreenFactory combat_factory_;
  SettingsPanelFactory settings_factory_;

  // Board and camera.
  CameraView* camera_view_ = nullptr;
  HexBoardView* view_ = nullptr;
  Tween* camera_tween_ = nullptr;
  Tween* opening_sweep_ = nullptr;
  bool drag_active_ = false;
  std::vector<std::int64_t> fingers_;

  // HUD.
  Node* hud_ = nullptr;
  Panel* top_panel_ = nullptr;
  Label* character_label_ = nullptr;
  Label* status_label_ = nullptr;
  Label* credits_label_ = nullptr;
  Label* hover_label_ = nullptr;
  RosterPanel* roster_ = nullptr;
  EventLogPanel* log_panel_ = nullptr;
  Panel* powerup_bar_ = nullptr;
  Panel* confirm_bar_ = nullptr;
  Node* action_row_ = nullptr;
  Button* end_turn_button_ = nullptr;
  Button* switch_twin_button_ = nullptr;
  Button* drop_ring_button_ = nullptr;
  Label* preview_label_ = nullptr;
  Button* route_button_ = nullptr;
  CheckButton* dont_ask_check_ = nullptr;
  Label* powerup_header_ = nullptr;
  Button* manage_button_ = nullptr;
  Node* chip_row_ = nullptr;
  Panel* hint_panel_ = nullptr;
  Label* hint_label_ = nullptr;
  Panel* banner_ = nullptr;
  RichTextLabel* banner_text_ = nullptr;
  Button* settings_button_ = nullptr;
  Button* recentre_button_ = nullptr;
  std::deque<std::string> log_history_;
  NodeRef log_history_panel_;

  // Turn flow.
  bool busy_ = false;
  double ai_cooldown_ = 0.0;
  bool auto_ending_ = false;
  bool player_fought_ = false;
  int prompts_open_ = 0;
  std::deque<std::string> pending_reveals_;
  struct Knockout {
    const Character* winner = nullptr;
    const Character* loser = nullptr;
  };
  std::optional<Knockout> pending_elimination_;
  bool ambient_requested_ = false;
  const Character* pending_magnet_ = nullptr;

  // Moves and board actions.
  bool engage_armed_ = false;
  HexCoord preview_coord_ = NOWHERE;

  // Hints.
  bool hints_on_ = false;
  std::set<std::string> seen_hints_;
  std::string hint_key_;
  // A hint picked in this frame stays for the rest of it, so the several refreshes of one
  // action do not use up hints the player never saw.
  bool hint_picked_this_frame_ = false;
};

}  // namespace quillon
