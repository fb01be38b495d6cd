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
  // Lines outside the strip are not drawn, so a long match costs no more than a short one.
  scroll_->set_whole_lines(true);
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

}  // namespace quillon
