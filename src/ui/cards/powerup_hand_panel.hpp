#pragma once
// The player's powerup hand on the match screen: each card of a copy of the hand with
// a "Discard" button that asks first. A confirmed discard raises `discard_requested`
// once and closes the panel; the panel itself never changes a hand. Takes all input
// while open; "Done" and the back action close it.

#include <string>
#include <vector>

#include "core/base/signal.hpp"
#include "engine/node.hpp"

namespace quillon {

class ConfirmPanel;
class GameState;
class ScrollContainer;
class VBox;

class PowerupHandPanel : public Node {
 public:
  static constexpr float SHADE_ALPHA = 0.78f;
  static constexpr Color DISCARD_TEXT{0xe0 / 255.0f, 0x8a / 255.0f, 0x8a / 255.0f, 1.0f};  // e08a8a

  // Reads the active character of the match for the signature mark.
  PowerupHandPanel(std::vector<std::string> hand, const GameState& state);
  // The same with the signature named directly ("" for none).
  PowerupHandPanel(std::vector<std::string> hand, std::string signature);

  const std::vector<std::string>& hand() const { return hand_; }
  const std::string& signature() const { return signature_; }
  // Asks whether to throw away the card at this place of the hand; null when there is none.
  ConfirmPanel* ask_discard(std::size_t index);
  void close();

  Signal<const std::string&> discard_requested;

 protected:
  bool handle_input(const InputEvent& event) override;

 private:
  static std::string signature_of(const GameState& state);

  std::vector<std::string> hand_;
  std::string signature_;
  ScrollContainer* scroll_ = nullptr;
  VBox* outer_ = nullptr;
  ConfirmPanel* question_ = nullptr;
  bool closing_ = false;
};

}  // namespace quillon
