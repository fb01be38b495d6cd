#pragma once
// The full-window overlay on which the player fights the computer: cards, powerups, choice
// panels, flourishes and the result over a fixed action bar. The fight belongs to the match;
// the screen moves it only through its CombatTable, redraws from it after every change and
// raises `closed` exactly once, on "Continue" after the fight, then removes itself.

#include <functional>
#include <string>
#include <vector>

#include "core/base/signal.hpp"
#include "engine/node.hpp"
#include "engine/ui_theme.hpp"
#include "ui/combat/combat_table.hpp"

namespace quillon {

class Button;
class CardView;
class Combat;
class CombatSide;
class HBox;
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

  // `human` is one of the fight's two sides, the player's. Deals and turns the flop at
  // once, so the screen opens in the first draw.
  CombatScreen(Combat& combat, const CombatSide& human);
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

  const CombatTable& table() const { return table_; }
  bool is_busy() const { return busy_; }
  const std::vector<int>& selected() const { return selected_; }
  // The texts as the screen shows them now.
  std::string instruction_text() const;
  std::string primary_text() const;

  Signal<> closed;

 protected:
  bool handle_input(const InputEvent& event) override;
  void layout_children() override;
  void update(double seconds) override;

 private:
  using Seat = CombatTable::Seat;

  void build();
  void redraw();
  // Redraws at the next frame's update.
  void request_redraw();
  void redraw_opponent();
  void redraw_community();
  void redraw_hole();
  void redraw_powerups();
  void redraw_buttons();
  void redraw_result();
  void flash(const std::string& markup);
  void close();

  void finish_draw();
  void call();
  void show_opponent_flourishes(std::vector<std::string> ids, std::size_t next);
  void settle_choices(int step);
  void flourish(const std::string& ability, Seat seat, std::function<void()> then);
  void dead_mans_check(std::function<void()> then);
  float bar_height() const;

  CombatTable table_;
  std::vector<int> selected_;
  std::vector<int> shown_community_;
  std::vector<int> shown_hole_;
  bool busy_ = false;
  bool dead_mans_shown_ = false;
  bool closing_ = false;
  bool redraw_pending_ = false;

  Panel* backdrop_ = nullptr;
  ScrollContainer* scroll_ = nullptr;
  VBox* column_ = nullptr;
  Label* header_ = nullptr;
  Label* instruction_ = nullptr;
  Label* opponent_line_ = nullptr;
  HBox* opponent_row_ = nullptr;
  HBox* community_row_ = nullptr;
  HBox* hole_row_ = nullptr;
  RichTextLabel* message_ = nullptr;
  Label* status_ = nullptr;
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
  // What each row was last given, so that a redraw replaces exactly that.
  std::vector<CardView*> opponent_views_;
  std::vector<CardView*> community_views_;
  std::vector<CardView*> hole_views_;
  std::vector<Node*> powerup_views_;
};

}  // namespace quillon
