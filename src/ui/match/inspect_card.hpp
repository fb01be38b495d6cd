#pragma once
// The small card a long press (or a secondary click) on the board opens: what a tile is
// (its edges and what crossing them costs, its ability or landmark and what it does, who
// stands on it) or who a character is (its numbers, its cards, its signature card and its
// passive). Only reads the match, through the rules' own descriptions; it never acts. The
// screen fills it and closes it; Close, or a tap on the board, puts it away.

#include <string>

#include "core/base/signal.hpp"
#include "core/hex/hex_coord.hpp"
#include "engine/panel.hpp"

namespace quillon {

class Character;
class GameState;
class Label;
class VBox;

class InspectCard : public Panel {
 public:
  // The card's width in landscape; its height follows what it says.
  static constexpr float WIDTH = 940.0f;

  InspectCard();

  // `viewer` is whose costs are shown and whose own hand is named; null shows the plain
  // terrain costs and only how many cards each holds.
  void show_tile(const GameState& match, HexCoord coord, const Character* viewer);
  void show_character(const Character& character, const Character* viewer);
  void close();

  // As tall as its lines need at that width.
  float height_for_width(float width) const override;

  const std::string& title() const;
  const std::string& body() const;

  Signal<> closed;

  static std::string tile_body(const GameState& match, HexCoord coord, const Character* viewer);
  static std::string tile_title(const GameState& match, HexCoord coord);
  static std::string character_body(const Character& character, const Character* viewer);

 private:
  void open(const std::string& title, const std::string& body);

  VBox* column_ = nullptr;
  Label* title_ = nullptr;
  Label* body_ = nullptr;
};

}  // namespace quillon
