/*
 * Turns presses and drags into a number held to a range and a step, and draws the knob from it. A
 * primary press starts the drag; each motion until the release maps the pointer to a raw value,
 * which `set_value` snaps before storing it. Input and drawing both inset the track by the knob's
 * radius, so they agree on where its ends lie.
 */
#include "engine/slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/canvas.hpp"
#include "engine/ui_theme.hpp"

namespace quillon {

Slider::Slider(std::string name, double minimum, double maximum, double step)
    : Node(std::move(name)), minimum_(minimum), maximum_(std::max(minimum, maximum)),
      step_(step), value_(minimum) {
  set_mouse_filter(MouseFilter::STOP);
}

double Slider::snapped(double value) const {
  value = std::clamp(value, minimum_, maximum_);
  // Steps are counted from the minimum, not from zero. With a range of 0 to 10 and a step of 4,
  // the value 10 rounds to 3 steps, or 12, which the last clamp brings back to 10.
  if (step_ > 0.0) value = minimum_ + std::round((value - minimum_) / step_) * step_;
  return std::clamp(value, minimum_, maximum_);
}

void Slider::set_value_quietly(double value) {
  value_ = snapped(value);
  request_redraw();
}

void Slider::set_value(double value) {
  const double next = snapped(value);
  // Motion within one step raises no signal.
  if (next == value_) return;
  value_ = next;
  request_redraw();
  value_changed.emit(value_);
}

float Slider::knob_radius() const { return std::min(size().y * 0.5f, 26.0f); }

double Slider::value_at(Vec2 global) const {
  const float x = to_local(global).x;
  const float left = knob_radius();
  // At least 1, since a slider no wider than its knob would otherwise divide by zero.
  const float width = std::max(1.0f, size().x - 2 * knob_radius());
  const double share = std::clamp(static_cast<double>((x - left) / width), 0.0, 1.0);
  return minimum_ + share * (maximum_ - minimum_);
}

bool Slider::handle_input(const InputEvent& event) {
  using Type = InputEvent::Type;
  switch (event.type) {
    case Type::POINTER_DOWN:
      if (!contains_global(event.position)) return false;
      if (event.button == InputEvent::Button::PRIMARY) {
        dragging_ = true;
        set_value(value_at(event.position));
      }
      return true;
    case Type::POINTER_MOTION:
      if (!dragging_) return false;
      set_value(value_at(event.position));
      return true;
    case Type::POINTER_UP:
      if (!dragging_) return false;
      dragging_ = false;
      return true;
    default:
      return false;
  }
}

void Slider::draw(Canvas& canvas) {
  const float radius = knob_radius();
  const float y = size().y * 0.5f;
  const float left = radius;
  const float right = size().x - radius;
  // An empty range would give 0 / 0 here.
  const double share = maximum_ > minimum_ ? (value_ - minimum_) / (maximum_ - minimum_) : 0.0;
  const float x = left + static_cast<float>(share) * (right - left);
  canvas.fill_rounded_rect({{left, y - 6}, {right - left, 12}}, 6, UiTheme::BUTTON);
  canvas.fill_rounded_rect({{left, y - 6}, {x - left, 12}}, 6, UiTheme::ACCENT);
  canvas.disc({x, y}, radius, is_hovered() || dragging_ ? Color::white() : UiTheme::TEXT);
}

}  // namespace quillon
