#pragma once
// The label and the row every screen builds its lines from, so a line of text looks and
// behaves the same everywhere: its size from a base size, its colour, face, alignment and
// wrapping named once. Labels take no input; rows let input through to what they hold.

#include <string>

#include "engine/box_container.hpp"
#include "engine/color.hpp"
#include "engine/font_face.hpp"
#include "engine/text_style.hpp"
#include "engine/ui_theme.hpp"

namespace quillon {

class Label;
class Node;

class UiKit {
 public:
  struct Look {
    double base = 11.0;  // the base text size, scaled by UIScale
    Color color = UiTheme::TEXT;
    HAlign align = HAlign::LEFT;
    bool wrap = false;
    FontFace face = FontFace::REGULAR;
  };

  static Label& text(Node& parent, const std::string& name, const std::string& text, const Look& look);
  // Centred and wrapping: the line of a dialog or a notice.
  static Look centred(double base, Color color = UiTheme::TEXT);
  static HBox& row(Node& parent, const std::string& name, float separation,
                   BoxContainer::Align align = BoxContainer::Align::BEGIN);
};

}  // namespace quillon
