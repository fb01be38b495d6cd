#pragma once
// Measuring and word-wrapping text in layout units, shared by labels and rich text.
// Measures at the layout size itself, so layout never depends on the window's pixels.

#include <string>
#include <string_view>
#include <vector>

#include "engine/text_style.hpp"
#include "engine/vec2.hpp"

namespace quillon {

class TextLayout {
 public:
  static Vec2 measure(std::string_view text, const TextStyle& style);
  static float line_height(const TextStyle& style);
  // Lines of at most `width` each, broken at blanks; a word longer than a line is
  // broken between characters. Line breaks in the text always break. A width of 0
  // or less breaks only at line breaks.
  static std::vector<std::string> wrap(std::string_view text, const TextStyle& style, float width);
  // The widest line and the total height of the given lines.
  static Vec2 block_size(const std::vector<std::string>& lines, const TextStyle& style);
  // Byte length of the first code point of `text`.
  static std::size_t code_point_length(std::string_view text);
};

}  // namespace quillon
