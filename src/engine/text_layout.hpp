#pragma once
// Measuring, word-wrapping and fitting text in layout units, shared by labels, buttons
// and rich text. Measures at the layout size itself, so layout never depends on the
// window's pixels. Words are broken only at blanks: a word that cannot fit shrinks the
// text, and what still cannot fit at the smallest size ends in an ellipsis.
// Also holds the reading scale, the player's text size, which every text control
// applies to its style (drawings such as card faces and the board keep their sizes).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text_style.hpp"
#include "engine/vec2.hpp"

namespace quillon {

class TextLayout {
 public:
  // How far a control's text may shrink to fit its box, as a fraction of its size.
  static constexpr float MIN_FIT_SCALE = 0.75f;
  static constexpr const char* ELLIPSIS = "\u2026";

  struct Fit {
    TextStyle style;                 // the style the lines are drawn in
    std::vector<std::string> lines;  // as drawn, each within the width
    bool shortened = false;          // some text gave way to an ellipsis
  };

  // The factor every text control multiplies its sizes by; 1 unless the player chose
  // larger text. Held to 0.5 .. 3.
  static void set_reading_scale(float scale);
  static float reading_scale();
  // Changes whenever the reading scale does, so that cached layouts know to redo.
  static std::uint64_t reading_generation();
  // The style as a text control shows it: size and outline times the reading scale.
  static TextStyle for_reading(TextStyle style);

  // The whole pixel size text of `size` layout units is drawn at, at `pixels_per_unit`:
  // rounded down, so that drawn text is never taller or wider than layout measured it.
  static int pixel_size(float size, float pixels_per_unit);
  static Vec2 measure(std::string_view text, const TextStyle& style);
  static float line_height(const TextStyle& style);
  // Lines of at most `width` each, broken at blanks only: a word wider than a line
  // stands alone on its line, wider than `width`. Line breaks in the text always break.
  // A width of 0 or less breaks only at line breaks.
  static std::vector<std::string> wrap(std::string_view text, const TextStyle& style, float width);
  // The line cut after its last whole code point that leaves room for an ellipsis
  // within `width`; the line itself when it fits.
  static std::string ellipsize(std::string_view line, const TextStyle& style, float width);
  // The lines of `text` in a box: at the style's size when they fit; otherwise at the
  // largest size, down to MIN_FIT_SCALE of it, at which every line (and, for a box
  // with a height above 0, the whole block) fits; otherwise at that smallest size with
  // the lines that still do not fit, and the last line that fits the height, ellipsised.
  static Fit fit(std::string_view text, const TextStyle& style, Vec2 box, bool wrap);
  // The widest line and the total height of the given lines.
  static Vec2 block_size(const std::vector<std::string>& lines, const TextStyle& style);
  // Byte length of the first code point of `text`.
  static std::size_t code_point_length(std::string_view text);
};

}  // namespace quillon
