#pragma once
// The one rule by which every text size of the game comes from a base size.

namespace quillon {

class RichTextLabel;

class UIScale {
 public:
  static constexpr double FONT_SCALE = 3.0;

  // Base 11 gives 33, base 26 gives 78: always a whole number of layout units.
  static float f(double size);
  // Gives all five faces of a rich-text label the size f(size).
  static void rich_font(RichTextLabel& label, double size);
};

}  // namespace quillon
