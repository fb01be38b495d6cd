/*
 * Shows one content node through a clipped view by placing it at minus the scroll offset. The
 * offset is clamped when set and again at each layout, since the content may have shrunk. Drags
 * are caught in intercept_input once they pass a threshold, which leaves shorter presses to the
 * controls inside; the wheel arrives through handle_input.
 */
#include "engine/scroll_container.hpp"

#include <algorithm>
#include <cmath>

#include "engine/canvas.hpp"
#include "engine/ui_theme.hpp"

namespace quillon {

ScrollContainer::ScrollContainer(std::string name) : Node(std::move(name)) {
  // Clipping also stops content scrolled out of view from being hit.
  set_clip_children(true);
  set_mouse_filter(MouseFilter::PASS);
}

// Width must fit the content, as there is no sideways scrolling. Height asks for nothing, so a
// parent may make the view shorter than its content.
Vec2 ScrollContainer::own_minimum_size() const {
  const Node* inner = content();
  return {inner != nullptr ? inner->minimum_size().x : 0.0f, 0.0f};
}

float ScrollContainer::content_height() const {
  const Node* inner = content();
  if (inner == nullptr) return 0.0f;
  // Content fills at least the view. A view of 600 with content of 1000 can scroll by 400; with
  // content of 300 it can't scroll.
  return std::max(size().y, inner->height_for_width(size().x));
}

float ScrollContainer::max_scroll() const { return std::max(0.0f, content_height() - size().y); }

void ScrollContainer::set_scroll(float offset) {
  scroll_ = std::clamp(offset, 0.0f, max_scroll());
  request_redraw();
}

void ScrollContainer::scroll_to_end() {
  // The end is worked out at the next layout, so content added before then counts.
  to_end_ = true;
  request_redraw();
}

void ScrollContainer::set_scroll_bar_visible(bool visible) {
  bar_visible_ = visible;
  request_redraw();
}

void ScrollContainer::set_whole_lines(bool whole) {
  whole_lines_ = whole;
  request_redraw();
}

void ScrollContainer::layout_children() {
  Node* inner = content();
  if (inner == nullptr) return;
  if (to_end_) {
    to_end_ = false;
    scroll_ = max_scroll();
  }
  scroll_ = std::clamp(scroll_, 0.0f, max_scroll());
  inner->set_rect({{0.0f, -scroll_}, {size().x, content_height()}});
  if (!whole_lines_) return;
  // The lines are placed first, so that what is shown follows this frame's layout.
  inner->layout_tree();
  const float top = scroll_;
  const float bottom = scroll_ + size().y;
  for (const auto& line : inner->children()) {
    const Rect box = line->rect();
    // Half a unit of slack absorbs rounding. In a view from 100 to 300, a line from 280 to 310 is
    // hidden at rest and shown while dragging. Opacity is used so that the line keeps its place.
    const bool whole = box.top() >= top - 0.5f && box.bottom() <= bottom + 0.5f;
    const bool touching = box.bottom() >= top && box.top() <= bottom;
    line->set_opacity(whole || (dragging_ && touching) ? 1.0f : 0.0f);
  }
}

bool ScrollContainer::intercept_input(const InputEvent& event) {
  using Type = InputEvent::Type;
  switch (event.type) {
    case Type::POINTER_DOWN:
      if (event.button == InputEvent::Button::PRIMARY && contains_global(event.position)) {
        tracking_ = true;
        dragging_ = false;
        press_at_ = event.position;
        press_scroll_ = scroll_;
      }
      // The press is just noted and still reaches the controls inside.
      return false;
    case Type::POINTER_MOTION:
      if (!tracking_) return false;
      if (!dragging_ && max_scroll() > 0.0f &&
          std::fabs(event.position.y - press_at_.y) >= DRAG_THRESHOLD) {
        dragging_ = true;
      }
      if (dragging_) {
        // The pointer moves in the window's units; a scaled parent scales the drag too.
        const float scale = std::max(global_transform().uniform_scale(), 1e-3f);
        // Measured from where the press began, so errors don't add up. Moving from y 500 to 440 at
        // scroll 100 gives 160, or 220 at scale 0.5. Taking the event cancels the press for the
        // nodes below.
        set_scroll(press_scroll_ - (event.position.y - press_at_.y) / scale);
        return true;
      }
      return false;
    case Type::POINTER_UP: {
      const bool was_dragging = dragging_;
      tracking_ = false;
      dragging_ = false;
      // The release of a drag is taken, so it doesn't click what lies beneath.
      return was_dragging;
    }
    default:
      return false;
  }
}

bool ScrollContainer::handle_input(const InputEvent& event) {
  if (event.type == InputEvent::Type::WHEEL && contains_global(event.position) && max_scroll() > 0.0f) {
    set_scroll(scroll_ - event.delta.y * WHEEL_STEP);
    // Moves the content now, so input arriving before the next layout meets it at its new place.
    layout_children();
    return true;
  }
  return false;
}

void ScrollContainer::on_pointer_cancel() {
  tracking_ = false;
  dragging_ = false;
}

void ScrollContainer::draw_over(Canvas& canvas) {
  const float total = content_height();
  if (!bar_visible_ || total <= size().y + 0.5f) return;
  // A view of 600 over content of 2400 gives a bar of 150, never less than 40. At scroll 900 of
  // 1800 it sits at 225, halfway along its travel.
  const float height = std::max(40.0f, size().y * size().y / total);
  const float y = (size().y - height) * (scroll_ / std::max(1.0f, max_scroll()));
  canvas.fill_rounded_rect({{size().x - 10.0f, y}, {6.0f, height}}, 3.0f, UiTheme::TEXT_DIM.faded(0.5f));
}

}  // namespace quillon
