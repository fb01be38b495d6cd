#pragma once
// A vertically scrolling view of its first child, which keeps the container's width
// and its own height. Scrolls by dragging (taken over from the controls inside once
// the finger has moved far enough up or down) and by the wheel. The scroll bar can be
// hidden; `scroll_to_end` keeps the newest line of a log in view.

#include "engine/node.hpp"

namespace quillon {

class ScrollContainer : public Node {
 public:
  static constexpr float DRAG_THRESHOLD = 24.0f;
  static constexpr float WHEEL_STEP = 120.0f;

  explicit ScrollContainer(std::string name = {});

  float scroll() const { return scroll_; }
  void set_scroll(float offset);
  float max_scroll() const;
  // Shows the end of the content at the next layout (after what was just added).
  void scroll_to_end();
  void set_scroll_bar_visible(bool visible);
  bool scroll_bar_visible() const { return bar_visible_; }
  // Only lines (the content's children) wholly inside the view are drawn while it rests,
  // for a strip without a scroll bar: a line cut by its edge loses the tops of its
  // letters and reads wrong. While a finger drags, lines slide past the edges as in any
  // list. The lines' opacity is the container's to set from then on.
  void set_whole_lines(bool whole);
  bool is_dragging() const { return dragging_; }
  Node* content() const { return children().empty() ? nullptr : children().front().get(); }

 protected:
  bool intercept_input(const InputEvent& event) override;
  bool handle_input(const InputEvent& event) override;
  void on_pointer_cancel() override;
  void layout_children() override;
  void draw_over(Canvas& canvas) override;
  Vec2 own_minimum_size() const override;

 private:
  float content_height() const;

  float scroll_ = 0.0f;
  bool to_end_ = false;
  bool bar_visible_ = true;
  bool whole_lines_ = false;
  bool tracking_ = false;
  bool dragging_ = false;
  Vec2 press_at_;
  float press_scroll_ = 0.0f;
};

}  // namespace quillon
