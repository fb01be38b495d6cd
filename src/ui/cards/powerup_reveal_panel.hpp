#pragma once
// Tells the player what a gold mine gave: the card in its full form, or, for the empty
// card id, that the hand was full. Takes all input while open; "Continue" and the
// accept and cancel keys raise `closed` once and remove the panel.

#include <string>

#include "core/base/signal.hpp"
#include "engine/node.hpp"

namespace quillon {

class ScrollContainer;
class VBox;

class PowerupRevealPanel : public Node {
 public:
  static constexpr float SHADE_ALPHA = 0.86f;
  static constexpr float MAX_WIDTH = 900.0f;
  static constexpr Color FULL_HAND_HEADING{0xe0 / 255.0f, 0xa0 / 255.0f, 0x5a / 255.0f, 1.0f};  // e0a05a
  static constexpr Color FOUND_HEADING{0xf5 / 255.0f, 0xe0 / 255.0f, 0x7a / 255.0f, 1.0f};      // f5e07a

  explicit PowerupRevealPanel(std::string card_id);

  const std::string& card_id() const { return card_id_; }
  void close();

  Signal<> closed;

 protected:
  bool handle_input(const InputEvent& event) override;
  void layout_children() override;

 private:
  std::string card_id_;
  ScrollContainer* scroll_ = nullptr;
  VBox* column_ = nullptr;
  bool closing_ = false;
};

}  // namespace quillon
