#pragma once
// The screen a match is played on. Owns the match (GameState) and the computer player and
// is the only code that calls their operations; its parts (the board camera, the HUD and
// its bars, the prompts, the queue of moments to show) draw and take input. Event
// handlers only record and refresh; the per-frame update drives the match in a fixed
// order of waits. The screens it opens (the fight, the settings, the ends, the menu it
// leaves to) come from the hooks it was made with.

#include <chrono>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ai/fight_odds.hpp"
#include "ai/live_match.hpp"
#include "core/base/scoped_connection.hpp"
#include "core/base/signal.hpp"
#include "core/hex/hex_coord.hpp"
#include "core/match/route_preview.hpp"
#include "core/match/turn_options.hpp"
#include "engine/camera2d.hpp"
#include "engine/color.hpp"
#include "engine/node.hpp"
#include "ui/match/match_moments.hpp"
#include "ui/match/match_prompts.hpp"
#include "ui/match/turn_recap.hpp"
#include "ui/widgets/game_handoff.hpp"

namespace quillon {

class BoardCamera;
class Character;
class Combat;
class CombatSide;
class ConfirmPanel;
class EndScreen;
class EventLogPanel;
class GameState;
class HexBoardView;
class InspectCard;
class MatchHud;
class MatchRewards;

class GameScreen : public Node {
 public:
  static constexpr int LOG_HISTORY_LIMIT = 40;
  // Turn flow.
  static constexpr double AI_TURN_DELAY = 0.35;
  static constexpr double AUTO_END_DELAY = 0.9;
  // At the fastest speed, how many steps of the computer's turns one frame plays at most.
  static constexpr int MAX_STEPS_AT_ONCE = 64;
  // Moves and board actions.
  static constexpr int MAX_ROUTES = TurnOptions::MAX_ROUTES;
  // The most work a frame gives the previewed fight's odds; the estimate grows over frames.
  static constexpr std::chrono::nanoseconds ODDS_BUDGET = std::chrono::milliseconds(4);
  // Shown on the board a while when the player's turn is changed outside a fight.
  static constexpr double NOTICE_TIME = 2.6;

  // The overlay on which the player plays a fight: made from the match's order of play,
  // whose pending fight is the player's, it plays the fight through the flow's decisions and
  // must call `closed` once when it is done; the match screen then leaves the fight.
  using CombatScreenFactory = std::function<std::unique_ptr<Node>(MatchFlow& flow, std::function<void()> closed)>;
  // The in-match settings overlay; it calls `abandon` when the player asks to leave, and
  // shows the match's seed and the day of a daily board.
  using SettingsPanelFactory =
      std::function<std::unique_ptr<Node>(std::function<void()> abandon, std::uint64_t seed, const std::string& daily)>;
  // What replaces the match screen when the player leaves it.
  using MenuFactory = std::function<std::unique_ptr<Node>()>;
  // The end of the match for the player: the winner when there is one (a victory, or a
  // watched match's end), else the player's character that is out.
  enum class Ending { VICTORY, DEFEAT };
  using EndScreenFactory = std::function<std::unique_ptr<EndScreen>(Ending ending, const Character& character)>;

  // The screens the match screen opens. An empty combat factory plays the player's fights
  // with the computer's choices, an empty settings factory opens nothing, an empty menu
  // factory quits the application on leaving, and an empty end factory shows the victory
  // and defeat screens.
  struct Hooks {
    CombatScreenFactory combat;
    SettingsPanelFactory settings;
    MenuFactory menu;
    EndScreenFactory end;
    // The game's own: the combat screen, the settings panel's in-match form, the main
    // menu and the victory and defeat screens.
    static Hooks standard();
  };

  // Takes the hand-over record (GameHandoff) when it enters the tree and starts the match.
  GameScreen();
  explicit GameScreen(Hooks hooks);
  // Plays this record instead of the stored one.
  GameScreen(HandoffRecord record, Hooks hooks);
  ~GameScreen() override;

  void set_combat_screen_factory(CombatScreenFactory factory) { hooks_.combat = std::move(factory); }

  // Null until the screen is in the tree, and when the match could not start.
  GameState* state() { return started_ ? state_ : nullptr; }
  const GameState* state() const { return started_ ? state_ : nullptr; }
  // The match with its journal and its order of play; null as state() is.
  LiveMatch* match() { return started_ ? match_.get() : nullptr; }
  HexBoardView& view();
  const HexBoardView& view() const;
  BoardCamera& board_camera() { return *camera_; }
  const Camera2D& camera() const;
  MatchHud& hud() { return *hud_; }
  MatchMoments& moments() { return moments_; }
  MatchPrompts& prompts() { return prompts_; }
  bool is_landscape() const;
  bool is_watch_mode() const { return watch_mode_; }
  bool is_busy() const { return busy_; }
  // An overlay the player opened (the settings, the recent actions, the abandon question,
  // the hand) is up: the match waits for it to close.
  bool is_held_for_player() const;
  bool is_auto_ending() const { return auto_ending_; }
  double ai_cooldown() const { return ai_cooldown_; }
  bool opening_sweep_running() const;
  bool camera_animating() const;
  const std::deque<std::string>& log_history() const { return log_history_; }
  const std::vector<HandoffSeat>& match_selections() const { return selections_; }
  EventLogPanel& event_log();
  HexCoord preview_coord() const { return preview_coord_; }
  bool is_engage_armed() const { return engage_armed_; }
  // What the previewed route would do, by the rules; none without a preview.
  const std::optional<RoutePreview>& route_preview() const { return route_preview_; }
  // The odds of the fight the previewed route starts, while it is previewed and the
  // player wants them shown; null otherwise.
  const FightOdds* fight_odds() const { return odds_.get(); }
  // The clock the odds' work is measured on, for a test to drive.
  void set_odds_clock(FightOdds::Clock clock) { odds_clock_ = std::move(clock); }
  // The hint on show, or "" when the hint panel is hidden.
  const std::string& hint_key() const;
  bool magnet_waiting() const { return moments_.magnet_puller() != nullptr; }
  std::size_t reveals_waiting() const { return moments_.reveal_count(); }

  // Camera.
  float min_zoom() const;
  void zoom_by(float factor);
  void recentre();

  // Opens the card of what is on the tile, or of the tile itself; it changes nothing, and
  // is open in any turn.
  void inspect(HexCoord coord);
  bool is_inspecting() const;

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
  // Takes back the move just made, when it revealed nothing: the match is played again
  // from its journal without it.
  void press_undo();
  void dismiss_hints();
  // 1, 2, 4, then straight to the player's turn (not in a watched match), then 1 again.
  void press_speed();
  int speed() const { return speed_; }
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
  // Building.
  void build_parts();
  // The window changed shape (a phone turned): every part is laid out again for it.
  void on_window_resized(Vec2 size);
  void layout_children() override;
  void place_inspect_card(bool landscape);
  void start_match();
  void subscribe(GameState& state);

  // Camera and HUD.
  Vec2 screen_size() const;
  Vec2 player_focus() const;
  void refresh_roster();
  void refresh_credits();
  void on_tile_hovered(HexCoord coord);
  void on_log(const std::string& markup);
  void log_coloured(Color colour, const std::string& text);

  // Turn flow.
  void on_turn_began(const Character& character);
  void show_player_options();
  void clear_board_marks();
  void set_preview(HexCoord coord);
  double preview_cost() const;
  void rehearse_route();
  void write_preview_line();
  void step_fight_odds();
  void on_ability(const Character& character, const std::string& ability);
  void commit_move(HexCoord coord);
  void toggle_engage();
  void discard(const std::string& card_id);
  void refresh_actions(const Character* active);
  void refresh_powerups(const Character* active);
  void refresh_hint(const Character* active);
  void on_board_powerup(const Character& character, const std::string& card_id);
  bool show_next_moment();
  void show_magnet_notice(const Character& puller);
  void present_combat();
  void finish_presented_combat();
  bool step_match(double seconds);
  void play_out_computer_turns();
  bool recording_recap() const;
  double speed_factor() const { return speed_ == 0 ? 8.0 : speed_; }
  void maybe_auto_end_turn();
  void finish_auto_end();
  void end_turn();
  void on_combat_finished(Combat& fight);
  void on_match_over(const std::string& character_text, Ending ending, const Character& character);
  void offer_another_match();
  void offer_another_match_(std::unique_ptr<ConfirmPanel> panel);
  bool step_replay(MatchFlow::Next next, double seconds);
  void offer_replay_end();
  // Plays the match just finished back from its journal.
  void watch_replay();
  void after_overlay_closed();
  bool is_players_turn() const;
  bool player_may_act() const;
  Node* open_overlay(std::unique_ptr<Node> overlay);
  // Opens an overlay the match waits for while it is up.
  Node* open_holding_overlay(std::unique_ptr<Node> overlay);

  HandoffRecord record_;
  Hooks hooks_;
  // Where the inspection card was last put (landscape, width, height), so a layout that
  // changes nothing leaves it alone.
  std::array<float, 3> inspect_placed_{-1.0f, -1.0f, -1.0f};
  // The text size the card was last measured at; a new one measures it again.
  std::uint64_t inspect_reading_ = 0;
  bool take_handoff_ = false;
  bool started_ = false;
  bool match_running_ = false;
  bool watch_mode_ = false;
  // Played back from the journal of the account's last finished match: nobody acts.
  bool replay_ = false;
  std::vector<HandoffSeat> selections_;

  std::unique_ptr<MatchRewards> rewards_;
  std::unique_ptr<LiveMatch> match_;
  // The match's own state, known from before its start so its first events are heard.
  GameState* state_ = nullptr;
  std::vector<ScopedConnection> connections_;
  ScopedConnection resized_;

  // Parts.
  BoardCamera* camera_ = nullptr;
  HexBoardView* view_ = nullptr;
  MatchHud* hud_ = nullptr;
  InspectCard* inspect_ = nullptr;
  bool inspect_pressed_ = false;
  Vec2 inspect_press_;
  MatchPrompts prompts_{*this};
  MatchMoments moments_;
  TurnRecap recap_;
  int speed_ = 1;
  std::deque<std::string> log_history_;
  NodeRef log_history_panel_;
  std::vector<NodeRef> holding_overlays_;

  // Turn flow.
  bool busy_ = false;
  double ai_cooldown_ = 0.0;
  bool auto_ending_ = false;
  bool player_fought_ = false;
  bool ambient_requested_ = false;

  // Moves and board actions.
  bool engage_armed_ = false;
  HexCoord preview_coord_ = NOWHERE;
  // The previewed tile's routes as the rules offered them, with their costs; the view
  // draws their tiles.
  std::vector<TurnOptions::Route> preview_routes_;
  std::optional<RoutePreview> route_preview_;
  std::unique_ptr<FightOdds> odds_;
  std::string odds_text_;
  FightOdds::Clock odds_clock_ = FightOdds::steady_now;
  // The player's characters caught in quicksand, whose next turn is told as lost.
  std::set<int> held_;
};

}  // namespace quillon
