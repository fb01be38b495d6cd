#pragma once
// The top-left roster: a header with the active character's name, health and shields and
// a toggle, and below it, while open, one row per character in seat order. Reads the
// match's characters when refreshed and keeps no pointer to them.

#include <deque>
#include <vector>

#include "core/base/signal.hpp"
#include "engine/node.hpp"

namespace quillon {

class Button;
class Character;
class HBox;
class Label;
class VBox;

class RosterPanel : public Node {
 public:
  static constexpr const char* ARROW_CLOSED = "▼";
  static constexpr const char* ARROW_OPEN = "▲";
  static constexpr float OUT_OPACITY = 0.35f;

  RosterPanel();

  // Once, after the match has started.
  void build_rows(const std::deque<Character>& characters);
  // The header always; the table only while it is shown.
  void refresh(const std::deque<Character>& characters, const Character* active);
  // Shows or hides the table, then raises `toggled` so the owner refreshes it.
  void toggle();
  bool is_open() const { return open_; }

  Signal<> toggled;

 protected:
  Vec2 own_minimum_size() const override;
  void layout_children() override;

 private:
  struct Row {
    HBox* box = nullptr;
    Label* name = nullptr;
    Label* health = nullptr;
    Label* shields = nullptr;
  };
  static void fill(Row& row, const Character& character);
  Row make_row(Node& parent, const std::string& suffix);

  VBox* column_ = nullptr;
  Row header_;
  Button* toggle_ = nullptr;
  VBox* table_ = nullptr;
  std::vector<Row> rows_;
  bool open_ = false;
};

}  // namespace quillon
