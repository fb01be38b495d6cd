/*
 * Covers the window with a shade and a centred message whose large glyph springs down to normal
 * size. update adds to elapsed_, the one clock behind both the animation and the time limit, while
 * handle_input can end the notice sooner. Both routes go through close.
 */
#include "ui/match/magnet_notice.hpp"

#include <algorithm>

#include "core/base/format.hpp"
#include "engine/box_container.hpp"
#include "engine/easing.hpp"
#include "engine/label.hpp"
#include "engine/panel.hpp"
#include "engine/ui_theme.hpp"
#include "ui/widgets/ui_scale.hpp"

namespace quillon {
namespace {
constexpr float MAX_WIDTH = 900.0f;
}  // namespace

MagnetNotice::MagnetNotice(const std::string& puller_short_name) : Node("MagnetNotice") {
  set_full_rect();
  set_mouse_filter(MouseFilter::STOP);
  auto& shade = add<Panel>("MagnetShade", SHADE);
  shade.set_full_rect();
  shade.set_mouse_filter(MouseFilter::IGNORE);

  auto& column = add<VBox>("MagnetColumn");
  column.set_alignment(BoxContainer::Align::CENTRE);
  column.set_separation(36.0f);
  column.set_mouse_filter(MouseFilter::IGNORE);
  column_ = &column;

  glyph_ = &column.add<Label>("MagnetGlyph", "@");
  glyph_->set_font_size(UIScale::f(64));
  glyph_->set_face(FontFace::BOLD);
  glyph_->set_color(VIOLET);
  glyph_->set_align(HAlign::CENTRE);
  // The pivot is the glyph's middle, so it shrinks in place and not towards a corner.
  glyph_->set_pivot({0.5f, 0.5f});
  glyph_->set_scale({GLYPH_START_SCALE, GLYPH_START_SCALE});

  auto& title = column.add<Label>("MagnetTitle", "Dragged by a magnet");
  title.set_font_size(UIScale::f(22));
  title.set_face(FontFace::BOLD);
  title.set_color(VIOLET);
  title.set_align(HAlign::CENTRE);
  title.set_wrap(true);

  auto& body = column.add<Label>(
      "MagnetBody",
      format("A magnet tile hauled you across the board into %s's reach. Combat is compulsory.",
             puller_short_name.c_str()));
  body.set_font_size(UIScale::f(16));
  body.set_color(UiTheme::TEXT);
  body.set_align(HAlign::CENTRE);
  body.set_wrap(true);

  auto& hint = column.add<Label>("MagnetTapHint", "tap to continue");
  hint.set_font_size(UIScale::f(11));
  hint.set_color(UiTheme::TEXT.faded(0.45f));
  hint.set_align(HAlign::CENTRE);
}

void MagnetNotice::close() {
  if (closing_) return;
  // Set before the signal, so a handler that calls close again returns at the test above and
  // closed is raised once.
  closing_ = true;
  closed.emit();
  queue_free();
}

void MagnetNotice::update(double seconds) {
  // The notice stands for its time after the glyph has settled.
  request_update();
  elapsed_ += seconds;
  const double progress = std::clamp(elapsed_ / GLYPH_SHRINK_TIME, 0.0, 1.0);
  // Runs from 2.4 to 1: an eased value of 0.5 gives 2.4 - 1.4 * 0.5 = 1.7. BACK_OUT passes 1
  // before it settles, so the glyph dips slightly below normal size.
  glyph_scale_ = GLYPH_START_SCALE + (1.0f - GLYPH_START_SCALE) * static_cast<float>(ease(Easing::BACK_OUT, progress));
  glyph_->set_scale({glyph_scale_, glyph_scale_});
  if (elapsed_ >= MAGNET_NOTICE_TIME) close();
}

bool MagnetNotice::handle_input(const InputEvent& event) {
  using Type = InputEvent::Type;
  if (event.type == Type::POINTER_DOWN || event.type == Type::TOUCH_DOWN || event.type == Type::ACCEPT ||
      event.type == Type::CANCEL) {
    close();
  }
  // Nothing behind the notice can be reached while it is up.
  return true;
}

void MagnetNotice::layout_children() {
  // Leaves 80 units of margin up to the maximum: a 1200-wide window gives 900, a 500-wide one 420.
  const float width = std::min(MAX_WIDTH, std::max(0.0f, size().x - 80.0f));
  // The height needs the width first, because the title and body wrap. A column taller than the
  // window starts at the top edge, not above it.
  const float height = column_->height_for_width(width);
  column_->set_rect({{(size().x - width) * 0.5f, std::max(0.0f, (size().y - height) * 0.5f)}, {width, height}});
  Node::layout_children();
}

}  // namespace quillon
