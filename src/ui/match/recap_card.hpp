#pragma once
// "Since your last turn": a card over the lower board with what the computer's characters
// did while the player waited, one short sentence a line. It holds nothing up: the player
// may play on under it, a tap on it puts it away, and so does the player's first action.

#include <string>
#include <vector>

#include "engine/panel.hpp"

namespace quillon {

class VBox;

class RecapCard : public Panel {
 public:
  // More than this and the oldest are summed up in one line.
  static constexpr std::size_t MAX_LINES = 8;
  static constexpr float PADDING = 18.0f;
  static constexpr float SIDE_PADDING = 28.0f;
  static constexpr float SEPARATION = 4.0f;

  RecapCard();

  // `width` is the card's width, which the lines wrap to.
  void show_lines(const std::vector<std::string>& lines, float width);
  void put_away() { hide(); }
  // The card's height for what it shows.
  float wanted_height() const { return height_; }

 protected:
  bool handle_input(const InputEvent& event) override;

 private:
  VBox* column_ = nullptr;
  float height_ = 0.0f;
};

}  // namespace quillon
