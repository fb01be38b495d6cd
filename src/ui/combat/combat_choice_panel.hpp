#pragma once
// The common form of the combat screen's choice panels: opaque, taking every tap and key,
// a title, notes and a row of large buttons. Only a button closes it: `chosen` is raised
// once with its index, then the panel removes itself; the opener carries the choice out.

#include <string>

#include "core/base/signal.hpp"
#include "engine/node.hpp"

namespace quillon {

class Button;
class HBox;
class Label;
class VBox;

class CombatChoicePanel : public Node {
 public:
  static constexpr Color TITLE_COLOR{0xf5 / 255.0f, 0xe0 / 255.0f, 0x7a / 255.0f, 1.0f};  // f5e07a
  static constexpr Color WEAKER_COLOR{0xe0 / 255.0f, 0x8a / 255.0f, 0x8a / 255.0f, 1.0f};  // e08a8a
  static constexpr Color GOOD_COLOR{0x8a / 255.0f, 0xe0 / 255.0f, 0xa0 / 255.0f, 1.0f};    // 8ae0a0
  static constexpr float MAX_WIDTH = 1000.0f;
  static constexpr float CHOICE_HEIGHT = 220.0f;
  // A landscape window is short and wide: the column widens so the title keeps to a line.
  static constexpr float WIDE_MAX_WIDTH = 1600.0f;

  CombatChoicePanel(std::string name, std::string title);

  // What a press of the button at `index` does.
  void choose(int index);
  int choice_count() const { return choices_; }

  Signal<int> chosen;

 protected:
  // Rows in the order they are added: the title first, the buttons after the last row.
  Label& add_note(const std::string& name, std::string text);
  VBox& column() { return *column_; }
  // A large button showing `text` (rich text) and, on a second line, `mark` in `mark_color`.
  Button& add_choice(const std::string& name, std::string text, std::string mark = {},
                     Color mark_color = Color::white());

  // A panel whose rows stand side by side in a wide window widens its column there more.
  void set_wide_width(float width) { wide_width_ = width; }

  bool handle_input(const InputEvent& event) override;
  void layout_children() override;

 private:
  float wide_width_ = WIDE_MAX_WIDTH;
  VBox* column_ = nullptr;
  HBox* row_ = nullptr;
  int choices_ = 0;
  bool closing_ = false;
};

}  // namespace quillon
