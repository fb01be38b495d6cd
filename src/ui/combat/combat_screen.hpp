#pragma once
// The full-window overlay on which the player fights the computer: cards, powerups, choice
// panels, flourishes and the result over a fixed action bar. The fight belongs to the match;
// the screen moves it only through its CombatTable, whose decisions the computer answers at
// once. The screen shows each answer in its own time, drawing an earlier picture of the
// fight meanwhile. Raises `closed` exactly once, on "Continue" after the fight, then
// removes itself; whoever opened it then leaves the fight through the flow.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/base/signal.hpp"
#include "engine/node.hpp"
#include "engine/ui_theme.hpp"
#include "ui/combat/combat_table.hpp"

namespace quillon {

class BoxContainer;
class Button;
class CardView;
class HBox;
class MatchFlow;
class Label;
class Panel;
class RichTextLabel;
class ScrollContainer;
class VBox;

class CombatScreen : public Node {
 public:
  static constexpr double AI_THINK_DELAY = 0.45;
  static constexpr double FLIP_STAGGER = 0.12;
  static constexpr double DEAL_STAGGER = 0.07;
  // The hit as the result arrives: the loser's line shakes, a pip floats away.
  static constexpr double SHAKE_TIME = 0.36;
  static constexpr float SHAKE_AMPLITUDE = 14.0f;
  static constexpr double PIP_TIME = 0.9;
  static constexpr float PIP_RISE = 70.0f;
  static constexpr float PIP_SHIFT = 0.36f;
  // A tap while the computer's answer is shown plays it ahead by up to this much time.
  static constexpr double SKIP_STEP = 2.0;
  static constexpr int SKIP_ROUNDS = 8;
  static constexpr float EMPTY_SLOT_OPACITY = 0.28f;
  static constexpr Color MESSAGE_COLOR = UiTheme::ACCENT;
  static constexpr Color LOW_STATUS_COLOR{0xe0 / 255.0f, 0x8a / 255.0f, 0x8a / 255.0f, 1.0f};  // e08a8a
  static constexpr Color FOLD_COLOR{0xe0 / 255.0f, 0xa0 / 255.0f, 0x5a / 255.0f, 1.0f};        // e0a05a
  static constexpr Color WIN_COLOR{0x6f / 255.0f, 0xce / 255.0f, 0x6a / 255.0f, 1.0f};         // 6fce6a
  static constexpr Color LOSE_COLOR = UiTheme::DANGER;
  static constexpr Vec2 OPPONENT_CARD{100.0f, 140.0f};
  static constexpr Vec2 COMMUNITY_CARD{146.0f, 204.0f};
  static constexpr Vec2 HOLE_CARD{176.0f, 246.0f};
  // Wide enough for the longest one-word title on one line.
  static constexpr Vec2 POWERUP_CARD{280.0f, 320.0f};
  static constexpr float COLUMN_WIDTH = 1000.0f;

  // The flow's pending fight, the player's. Deals and turns the flop at once, so the
  // screen opens in the first draw.
  explicit CombatScreen(MatchFlow& flow);
  ~CombatScreen() override;

  // What the taps do; each is ignored while the screen is busy or when the fight is not
  // where the control belongs.
  void press_primary();
  void press_fold();
  void press_auto();
  void press_powerup(const std::string& card_id);
  void toggle_hole(int position);
  // Opens the hand breakdown of the player's (true) or the opponent's hand after the fight.
  void open_hand(bool players);
  // The poker hands, strongest first, over the fight; allowed at any moment of it.
  void open_hand_chart();

  const CombatTable& table() const { return table_; }
  bool is_busy() const { return busy_; }
  // The computer's answer is being shown; a tap anywhere plays it to its end.
  bool is_presenting() const { return presenting_; }
  // How many times faster than at 1x the fight's pauses and motion run, from the speed
  // setting of the computer's turns (at once counts as the fastest).
  double pace() const { return pace_; }
  const std::vector<int>& selected() const { return selected_; }
  // The texts as the screen shows them now.
  std::string instruction_text() const;
  std::string primary_text() const;
  // The player's best hand and chance at the showdown while they choose, when the fight's
  // odds are asked for in the settings; empty otherwise.
  std::string reading_text() const;

  Signal<> closed;

 protected:
  bool intercept_input(const InputEvent& event) override;
  bool handle_input(const InputEvent& event) override;
  void layout_children() override;
  void update(double seconds) override;

 private:
  using Seat = CombatTable::Seat;
  using Picture = CombatTable::Picture;

  void build();
  // What is drawn: the fight as it is, or the earlier picture held while a decision's
  // answer is still being presented.
  Picture shown() const;
  void redraw();
  // Redraws at the next frame's update.
  void request_redraw();
  void redraw_opponent(const Picture& p);
  void redraw_community(const Picture& p);
  void redraw_hole(const Picture& p);
  void redraw_powerups(const Picture& p);
  void redraw_buttons();
  void redraw_buttons(const Picture& p);
  void redraw_result(const Picture& p);
  void redraw_reading(const Picture& p);
  void animate_hit(const Picture& p);
  double paced(double seconds) const { return seconds / pace_; }
  void flash(const std::string& markup);
  void close();

  void finish_draw();
  void call();
  void show_opponent_flourishes(std::vector<std::string> ids, std::size_t next);
  void settle_choices(int step);
  void flourish(const std::string& ability, Seat seat, std::function<void()> then);
  void dead_mans_check(const CombatTable::Hand& mine, std::function<void()> then);
  float bar_height() const;
  // How much larger than the layout space the screen's rows are drawn: 1 in portrait.
  static float stage_scale(Vec2 window);

  CombatTable table_;
  std::optional<Picture> held_;
  std::vector<int> selected_;
  std::vector<int> shown_community_;
  std::vector<int> shown_hole_;
  std::vector<int> shown_opponent_;
  std::vector<bool> shown_face_up_;
  double pace_ = 1.0;
  bool busy_ = false;
  bool presenting_ = false;
  bool skip_ = false;
  bool dead_mans_shown_ = false;
  bool closing_ = false;
  bool redraw_pending_ = false;

  Panel* backdrop_ = nullptr;
  ScrollContainer* scroll_ = nullptr;
  // Everything of the fight and the panels it opens, in portrait-sized units.
  Node* stage_ = nullptr;
  VBox* column_ = nullptr;
  HBox* header_row_ = nullptr;
  BoxContainer* rows_ = nullptr;
  ScrollContainer* fight_scroll_ = nullptr;
  ScrollContainer* player_scroll_ = nullptr;
  VBox* fight_column_ = nullptr;
  VBox* player_column_ = nullptr;
  float row_width_ = COLUMN_WIDTH;
  Label* header_ = nullptr;
  Label* instruction_ = nullptr;
  Label* opponent_line_ = nullptr;
  HBox* opponent_row_ = nullptr;
  HBox* community_row_ = nullptr;
  HBox* hole_row_ = nullptr;
  RichTextLabel* message_ = nullptr;
  Label* status_ = nullptr;
  Label* hand_label_ = nullptr;
  Label* reading_ = nullptr;
  Label* powerup_heading_ = nullptr;
  HBox* powerup_row_ = nullptr;
  Label* powerup_note_ = nullptr;
  VBox* result_ = nullptr;
  Label* headline_ = nullptr;
  RichTextLabel* your_hand_ = nullptr;
  RichTextLabel* their_hand_ = nullptr;
  RichTextLabel* closing_line_ = nullptr;
  RichTextLabel* eliminated_line_ = nullptr;
  Panel* bar_ = nullptr;
  HBox* bar_row_ = nullptr;
  Button* fold_ = nullptr;
  Button* auto_ = nullptr;
  Button* primary_ = nullptr;
  Button* chart_ = nullptr;
  // The cards the reading was last worked out for, so a redraw of the same cards reuses it.
  std::vector<int> read_for_;
  // What each row was last given, so that a redraw replaces exactly that.
  std::vector<CardView*> opponent_views_;
  std::vector<CardView*> community_views_;
  std::vector<CardView*> hole_views_;
  std::vector<Node*> powerup_views_;
};

}  // namespace quillon
