#pragma once
// The one rule by which every text size of the game comes from a base size, and the
// player's text size on top of it: a preference that every text control applies as it
// measures and draws (the engine's reading scale), so that screens need not know it.

namespace quillon {

class RichTextLabel;

class UIScale {
 public:
  static constexpr double FONT_SCALE = 3.0;

  // Base 11 gives 33, base 26 gives 78: always a whole number of layout units.
  static float f(double size);
  // Gives all five faces of a rich-text label the size f(size).
  static void rich_font(RichTextLabel& label, double size);

  // The player's text size in percent (one of UserPrefs::TEXT_SIZES).
  static int text_size();
  // Stores the text size and shows every text at it from the next frame on.
  static void set_text_size(int percent);
  // Shows every text at the stored text size; called when the game starts.
  static void apply_text_size();
};

}  // namespace quillon
