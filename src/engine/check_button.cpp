/*
 * A press flips the state and raises the signal, while set_checked() only stores the state and
 * asks for a redraw. The switch sits at the right edge: the minimum size and the text room both
 * set space aside for it, and draw_extra() paints it there.
 */
#include "engine/check_button.hpp"

#include <algorithm>

#include "engine/canvas.hpp"
#include "engine/ui_theme.hpp"

namespace quillon {
namespace {

constexpr Vec2 SWITCH_SIZE{96.0f, 52.0f};

}  // namespace

CheckButton::CheckButton(std::string name, std::string text, bool checked)
    : Button(std::move(name), std::move(text)), checked_(checked) {
  set_align(HAlign::LEFT);
  set_flat(true);
}

void CheckButton::set_checked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  request_redraw();
}

void CheckButton::on_pressed() {
  // Flipped before the signal, so a listener calling checked() already reads the new state.
  checked_ = !checked_;
  toggled.emit(checked_);
}

Vec2 CheckButton::own_minimum_size() const {
  Vec2 size = Button::own_minimum_size();
  size.x += SWITCH_SIZE.x + 16.0f;
  size.y = std::max(size.y, SWITCH_SIZE.y + 16.0f);
  return size;
}

Rect CheckButton::text_room_at(Vec2 size) const {
  Rect room = Button::text_room_at(size);
  // The text ends 8 units short of the track, which itself starts 104 from the right edge; the
  // width never drops below 1.
  room.size.x = std::max(1.0f, size.x - SWITCH_SIZE.x - 16.0f - room.left());
  return room;
}

void CheckButton::draw_extra(Canvas& canvas) {
  const Rect track{{size().x - SWITCH_SIZE.x - 8.0f, (size().y - SWITCH_SIZE.y) * 0.5f}, SWITCH_SIZE};
  const Color on = disabled() ? UiTheme::TEXT_DISABLED : UiTheme::ACCENT;
  canvas.fill_rounded_rect(track, SWITCH_SIZE.y * 0.5f, checked_ ? on.faded(0.85f) : UiTheme::BUTTON);
  canvas.stroke_rounded_rect(track, SWITCH_SIZE.y * 0.5f, UiTheme::BORDER, 2.0f);
  // A radius of 20 in a track 52 high leaves a 6 unit rim around the knob.
  const float radius = SWITCH_SIZE.y * 0.5f - 6.0f;
  const float x = checked_ ? track.right() - SWITCH_SIZE.y * 0.5f : track.left() + SWITCH_SIZE.y * 0.5f;
  canvas.disc({x, track.centre().y}, radius, is_hovered() ? Color::white() : UiTheme::TEXT);
}

}  // namespace quillon
