#include "ui/match/event_log_panel.hpp"

#include "engine/box_container.hpp"
#include "engine/panel.hpp"
#include "engine/rich_text_label.hpp"
#include "engine/scroll_container.hpp"
#include "engine/ui_theme.hpp"
#include "ui/widgets/ui_scale.hpp"

namespace quillon {

EventLogPanel::EventLogPanel() : Node("EventLogPanel") {
  set_mouse_filter(MouseFilter::STOP);
  set_tooltip("Tap for the last few actions");
  auto& back = add<Panel>("EventLogBack", UiTheme::PANEL.faded(0.82f));
  back.set_corner_radius(UiTheme::CORNER);
  back.set_mouse_filter(MouseFilter::IGNORE);
  back.set_full_rect();
  scroll_ = &add<ScrollContainer>("EventLogScroll");
  scroll_->set_full_rect(10.0f);
  scroll_->set_scroll_bar_visible(false);
  scroll_->set_clip_children(true);
  scroll_->set_mouse_filter(MouseFilter::PASS);
  content_ = &scroll_->add<VBox>("EventLogLines");
  content_->set_separation(2.0f);
  content_->set_padding(8.0f, 0.0f, 8.0f, 0.0f);
  content_->set_mouse_filter(MouseFilter::IGNORE);
}

void EventLogPanel::append(const std::string& markup) {
  auto& label = content_->add<RichTextLabel>("EventLogLine_" + std::to_string(lines_.size()), markup);
  UIScale::rich_font(label, TEXT_BASE);
  label.set_mouse_filter(MouseFilter::IGNORE);
  lines_.push_back(&label);
  markup_.push_back(markup);
  scroll_->scroll_to_end();
}

const std::string& EventLogPanel::line(std::size_t i) const { return markup_.at(i); }

bool EventLogPanel::handle_input(const InputEvent& event) {
  if (event.is_primary_press() && contains_global(event.position)) {
    pressed_ = true;
    return true;
  }
  if (event.is_primary_release()) {
    const bool was = pressed_;
    pressed_ = false;
    // A drag that scrolled the strip was taken by the scroll container and never ends here.
    if (was && contains_global(event.position)) tapped.emit();
    return true;
  }
  return Node::handle_input(event);
}

void EventLogPanel::update(double /*seconds*/) {
  // Only whole lines show at rest: the strip is seldom a whole number of lines tall, and a
  // line cut by its edge loses the tops of its letters and the dots of its i's. While a
  // finger drags the lines, they slide in and out past the edges as any list does.
  const float top = scroll_->scroll();
  const float bottom = top + scroll_->size().y;
  const bool dragging = scroll_->is_dragging();
  for (RichTextLabel* label : lines_) {
    const Rect box = label->rect();
    const bool whole = box.position.y >= top - 0.5f && box.position.y + box.size.y <= bottom + 0.5f;
    const bool touching = box.position.y + box.size.y >= top && box.position.y <= bottom;
    label->set_opacity(whole || (dragging && touching) ? 1.0f : 0.0f);
  }
}

}  // namespace quillon
