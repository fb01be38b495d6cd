#pragma once
// The banner over the board after a fight the player did not play: who beat whom, with
// which hands, and what the hit did, which it also sounds. Takes no input and hides
// itself after a while; each banner's own timer hides it, so a second fight's banner does
// not keep the panel up longer. Also tells, in a line, what befell the player's turn
// outside a fight; such a notice stays its full time.

#include <string>

#include "engine/panel.hpp"

namespace quillon {

class Combat;
class RichTextLabel;

class CombatBanner : public Panel {
 public:
  static constexpr double SHOW_TIME = 2.2;
  static constexpr float WIDTH = 900.0f;
  static constexpr float HEIGHT = 330.0f;

  CombatBanner();

  // Nothing for a fight without a result; hides itself after `seconds`.
  void show_fight(const Combat& fight, double seconds = SHOW_TIME);
  // Something that happened to the player's turn outside a fight, in a line or two.
  void show_notice(const std::string& text, double seconds = SHOW_TIME);

 private:
  RichTextLabel* text_ = nullptr;
  // Notices shown so far: a timer set before the latest notice leaves it up.
  int notices_ = 0;
};

}  // namespace quillon
