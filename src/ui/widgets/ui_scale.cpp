#include "ui/widgets/ui_scale.hpp"

#include <cmath>

#include "engine/rich_text_label.hpp"

namespace quillon {

float UIScale::f(double size) { return static_cast<float>(std::lround(size * FONT_SCALE)); }

void UIScale::rich_font(RichTextLabel& label, double size) {
  label.set_all_font_sizes(f(size));
}

}  // namespace quillon
