#pragma once
// The question a previewed move asks before it is made: what the move costs and does, a
// button that steps through the other routes to the same tile, "Don't ask again", Cancel
// and Move. Says nothing of its own: the screen writes its line and acts on its signals.

#include <string>

#include "core/base/signal.hpp"
#include "engine/panel.hpp"

namespace quillon {

class Button;
class CheckButton;
class Label;
class VBox;

class MoveConfirmBar : public Panel {
 public:
  static constexpr float BUTTON_HEIGHT = 66.0f;

  MoveConfirmBar();

  // Shows the bar with "Don't ask again" cleared.
  void open();
  void close();
  void set_line(const std::string& text);
  // The chance to win the fight the move starts; hidden when empty.
  void set_odds(const std::string& text);
  // The route button shows only when there is more than one route.
  void set_route(int index, int count);
  bool dont_ask_again() const;
  // How tall the bar must be at that width for its line, the route and odds row and the
  // buttons at its foot.
  float wanted_height(float width) const;

  Signal<> confirmed;
  Signal<> cancelled;
  Signal<> next_route;
  // What the bar says changed, and with it perhaps the height it needs.
  Signal<> content_changed;

 private:
  VBox* column_ = nullptr;
  Label* line_ = nullptr;
  Label* odds_ = nullptr;
  Button* route_ = nullptr;
  CheckButton* dont_ask_ = nullptr;
};

}  // namespace quillon
