/*
 * Turns base sizes into rounded layout sizes and hands the stored text size to the text layout as
 * a factor, 100 percent being 1.0.
 */
#include "ui/widgets/ui_scale.hpp"

#include <cmath>

#include "core/settings/user_prefs.hpp"
#include "engine/rich_text_label.hpp"
#include "engine/text_layout.hpp"

namespace quillon {

// Rounds after scaling, halves away from zero: 8.5 gives 25.5 and so 26.
float UIScale::f(double size) { return static_cast<float>(std::lround(size * FONT_SCALE)); }

void UIScale::rich_font(RichTextLabel& label, double size) {
  label.set_all_font_sizes(f(size));
}

int UIScale::text_size() { return UserPrefs::text_size(); }

void UIScale::set_text_size(int percent) {
  UserPrefs::set_text_size(percent);
  apply_text_size();
}

void UIScale::apply_text_size() {
  TextLayout::set_reading_scale(static_cast<float>(UserPrefs::text_size()) / 100.0f);
}

}  // namespace quillon
