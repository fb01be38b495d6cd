#pragma once
// How a piece of text is drawn: face, size in layout units, colour and outline.

#include "engine/color.hpp"
#include "engine/font_face.hpp"

namespace quillon {

enum class HAlign { LEFT, CENTRE, RIGHT };
enum class VAlign { TOP, CENTRE, BOTTOM };

struct TextStyle {
  FontFace face = FontFace::REGULAR;
  float size = 33.0f;
  Color color = Color::white();
  // Thickness of the outline in layout units; 0 draws none.
  float outline = 0.0f;
  Color outline_color = Color::black();

  constexpr bool operator==(const TextStyle&) const = default;
};

}  // namespace quillon
