#include "ui/widgets/ui_scale.hpp"

#include <cmath>

#include "engine/rich_text_label.hpp"

namespace quillon {

int UIScale::f(double size) { return static_cast<int>(std::lround(size * FONT_SCALE)); }

void UIScale::rich_font(RichTextLabel& label, double size) {
  label.set_all_font_sizes(static_cast<float>(f(size)));
}

}  // namespace quillon
