/*
 * Draws a box over the node's full size, fill first and border on top; the setters store a value
 * and request the redraw that shows it.
 */
#include "engine/panel.hpp"

#include "engine/canvas.hpp"

namespace quillon {

Panel::Panel(std::string name, Color fill) : Node(std::move(name)), fill_(fill) {
  // A plain Node defaults to PASS, which would let input go on past the panel.
  set_mouse_filter(MouseFilter::STOP);
}

void Panel::set_fill(Color fill) {
  fill_ = fill;
  request_redraw();
}

void Panel::set_border(Color color, float width) {
  border_ = color;
  border_width_ = width;
  request_redraw();
}

void Panel::set_corner_radius(float radius) {
  radius_ = radius;
  request_redraw();
}

void Panel::draw(Canvas& canvas) {
  const Rect box{{0, 0}, size()};
  canvas.fill_rounded_rect(box, radius_, fill_);
  if (border_width_ > 0.0f && border_.a > 0.0f) canvas.stroke_rounded_rect(box, radius_, border_, border_width_);
}

}  // namespace quillon
