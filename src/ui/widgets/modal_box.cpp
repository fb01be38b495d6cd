/*
 * Builds the shade and the box once, recomputes the box's size and position on each layout pass,
 * and funnels closing through close_with. A cancel event is handed to the derived panel's
 * dismiss().
 */
#include "ui/widgets/modal_box.hpp"

#include <algorithm>

#include "engine/box_container.hpp"
#include "engine/panel.hpp"
#include "engine/ui_theme.hpp"

namespace quillon {

ModalBox::ModalBox(const std::string& prefix, float shade_alpha, float max_width)
    : Node(prefix + "Panel"), max_width_(max_width) {
  set_mouse_filter(MouseFilter::STOP);
  auto& shade = add<Panel>(prefix + "Shade", Color(0, 0, 0, shade_alpha));
  shade.set_full_rect();
  box_ = &add<Panel>(prefix + "Box", UiTheme::PANEL);
  box_->set_corner_radius(24.0f);
  box_->set_border(UiTheme::BORDER, 3.0f);
  column_ = &box_->add<VBox>(prefix + "Column");
  column_->set_padding(PADDING);
}

void ModalBox::close_with(Signal<>& event) {
  if (closing_) return;
  // Set before the emit, so a handler that calls back into close_with finds the box already
  // closing.
  closing_ = true;
  event.emit();
  queue_free();
}

bool ModalBox::handle_input(const InputEvent& event) {
  if (event.type == InputEvent::Type::CANCEL) dismiss();
  // Nothing behind the box can be reached while it is up, keys included.
  return true;
}

void ModalBox::layout_children() {
  Node::layout_children();
  // With a maximum of 940, a window 1000 wide gives min(940, 1000 - 80) = 920. The width comes
  // first because the column's height depends on it.
  const float width = std::min(max_width_, std::max(0.0f, size().x - MARGIN));
  const float height = std::min(column_->height_for_width(width), size().y - MARGIN);
  box_->set_rect({{(size().x - width) * 0.5f, (size().y - height) * 0.5f}, {width, height}});
  column_->set_rect({{0, 0}, {width, height}});
}

}  // namespace quillon
