#pragma once
// The match screen's bar of the player's powerups: a header that says whether any can be
// played now, the button that opens the whole hand, and one chip per card in the hand,
// each refused with the rules' reason when it cannot be played here. Rebuilt whole from
// the chips it is given, so it holds exactly one chip per card.

#include <string>
#include <vector>

#include "core/base/signal.hpp"
#include "engine/panel.hpp"

namespace quillon {

class Button;
class Label;
class Node;

class PowerupBar : public Panel {
 public:
  static constexpr float CHIP_SIZE = 112.0f;
  static constexpr float DIMMED_CHIP = 0.4f;

  struct Chip {
    std::string card;
    // Empty when the card can be played now.
    std::string refusal;
  };

  PowerupBar();

  // One chip per entry, in order; the bar hides when there are none.
  void show_chips(const std::vector<Chip>& chips);
  void set_manage_visible(bool visible);

  Signal<const std::string&> chip_pressed;
  Signal<const std::string&> chip_refused;
  Signal<> manage_pressed;

 private:
  Label* header_ = nullptr;
  Button* manage_ = nullptr;
  Node* chip_row_ = nullptr;
};

}  // namespace quillon
