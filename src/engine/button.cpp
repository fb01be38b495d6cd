/*
 * Takes pointer events for a push button, reports presses through signals and draws the button.
 * handle_input() remembers a primary press in held_ and passes a release over the button to
 * press(), which raises either the press signals or the refusal. Sizing and drawing work from the
 * same text room: text_room_at() gives it, fitted() lays the text out in it and caches the result,
 * and draw() centres the icon and lines by that result. The setters store a value and ask for a
 * redraw, so the layout is worked out when it is next needed.
 */
#include "engine/button.hpp"

#include <algorithm>

#include "engine/canvas.hpp"
#include "engine/scene_tree.hpp"
#include "engine/text_layout.hpp"
#include "engine/ui_theme.hpp"

namespace quillon {

Button::Button(std::string name, std::string text)
    : Node(std::move(name)), text_(std::move(text)),
      fill_(UiTheme::BUTTON), fill_hover_(UiTheme::BUTTON_HOVER), fill_pressed_(UiTheme::BUTTON_PRESSED) {
  style_.size = UiTheme::TEXT_SIZE;
  style_.color = UiTheme::TEXT;
  set_mouse_filter(MouseFilter::STOP);
}

void Button::set_text(std::string text) {
  // Setting the same text again costs nothing, so a caller may do it on every update.
  if (text == text_) return;
  text_ = std::move(text);
  request_redraw();
}

void Button::set_icon(std::shared_ptr<Texture> icon) {
  icon_ = std::move(icon);
  request_redraw();
}

void Button::set_icon_size(float height) {
  icon_size_ = height;
  request_redraw();
}

void Button::set_disabled(bool disabled) {
  // Compared before the assignment below, so a redraw is asked for only on a real change.
  if (disabled != disabled_) request_redraw();
  disabled_ = disabled;
  // Cleared even when the state stays the same: a plain disable replaces an earlier refusal.
  refusal_.clear();
  // Drops a press in progress, so the release that follows cannot raise anything.
  if (disabled) held_ = false;
}

void Button::set_font_size(float size) {
  style_.size = size;
  request_redraw();
}

void Button::set_face(FontFace face) {
  style_.face = face;
  request_redraw();
}

void Button::set_text_color(Color color) {
  style_.color = color;
  request_redraw();
}

void Button::set_hover_text_color(std::optional<Color> color) {
  hover_color_ = color;
  request_redraw();
}

void Button::set_refusal(std::string reason) {
  // Must come before the assignment, since set_disabled() clears refusal_.
  set_disabled(!reason.empty());
  refusal_ = std::move(reason);
}

void Button::set_fill(Color normal, Color hover, Color pressed) {
  fill_ = normal;
  fill_hover_ = hover;
  fill_pressed_ = pressed;
  request_redraw();
}

void Button::set_flat(bool flat) {
  flat_ = flat;
  request_redraw();
}

void Button::set_round(bool round) {
  round_ = round;
  request_redraw();
}

void Button::set_align(HAlign align) {
  align_ = align;
  request_redraw();
}

void Button::on_pointer_cancel() {
  if (held_) request_redraw();
  held_ = false;
}

// A refused button raises `refused` with its reason and a plainly disabled one raises nothing.
// Otherwise the order is the subclass hook, the tree-wide signal, then the button's own, so
// listeners see the state on_pressed() has already changed.
void Button::press() {
  if (disabled_) {
    if (!refusal_.empty()) {
      // A copy: a handler may change the refusal.
      const std::string reason = refusal_;
      refused.emit(reason);
    }
    return;
  }
  on_pressed();
  // A button outside a tree still raises its own signal.
  if (SceneTree* scene = tree()) scene->button_pressed.emit(*this);
  pressed.emit();
}

bool Button::handle_input(const InputEvent& event) {
  using Type = InputEvent::Type;
  switch (event.type) {
    case Type::POINTER_DOWN:
      if (!contains_global(event.position)) return false;
      // A refused button is held too, or its release would never reach press() and the reason
      // would go unsaid. Other buttons' presses are taken without being held.
      if (event.button == InputEvent::Button::PRIMARY && (!disabled_ || !refusal_.empty())) held_ = true;
      return true;
    case Type::POINTER_UP:
      // Releasing another mouse button leaves a primary hold as it is.
      if (event.button != InputEvent::Button::PRIMARY) return held_;
      if (held_) {
        // Cleared before press(), so handlers find is_held() false. A release outside ends the
        // hold without a press.
        held_ = false;
        if (contains_global(event.position)) press();
        return true;
      }
      return contains_global(event.position);
    case Type::POINTER_MOTION:
      return held_;
    case Type::WHEEL:
    case Type::PINCH:
    case Type::PAN:
      // Left unhandled even over the button.
      return false;
    default:
      return Node::handle_input(event);
  }
}

Color Button::current_text_color() const {
  if (disabled_) return UiTheme::TEXT_DISABLED;
  if (is_hovered() && hover_color_) return *hover_color_;
  return style_.color;
}

namespace {

// How close to the sides text may come when a button is narrower than its text wants;
// a little over the corner radius, so no glyph sits on the rounded border.
constexpr float TEXT_INSET = 16.0f;
constexpr float ICON_GAP = 8.0f;

}  // namespace

// Stacks the icon over the text: the wider one sets the width and the heights add up. With a 72
// high icon and text 30 high, the content is 72 + 8 + 30 = 110 high before padding. A round button
// takes the larger side for both, so 120 by 50 becomes 120 by 120.
Vec2 Button::own_minimum_size() const {
  Vec2 content;
  const TextStyle shown = TextLayout::for_reading(style_);
  if (!text_.empty()) content = TextLayout::block_size(TextLayout::wrap(text_, shown, 0.0f), shown);
  if (icon_ && icon_->height() > 0) {
    const float width = icon_size_ * static_cast<float>(icon_->width()) / static_cast<float>(icon_->height());
    content.x = std::max(content.x, width);
    content.y += icon_size_ + (text_.empty() ? 0.0f : ICON_GAP);
  }
  Vec2 size = content + Vec2{UiTheme::BUTTON_PADDING_X, UiTheme::BUTTON_PADDING_Y} * 2.0f;
  if (round_) size.x = size.y = std::max(size.x, size.y);
  return size;
}

Rect Button::text_room() const { return text_room_at(size()); }

// Wraps the text at the given width and grows only from the second line on. The height passed to
// text_room_at() does not matter here, as only the room's width and top are used.
float Button::height_for_width(float width) const {
  const float least = minimum_size().y;
  if (text_.empty()) return least;
  const TextStyle shown = TextLayout::for_reading(style_);
  const Rect room = text_room_at({width, least});
  const auto lines = TextLayout::wrap(text_, shown, room.size.x);
  if (lines.size() <= 1) return least;
  // The room above the text (an icon's half) and the padding below it stay as they are.
  const float text = TextLayout::line_height(shown) * static_cast<float>(lines.size());
  return std::max(least, text + room.top() + UiTheme::BUTTON_PADDING_Y * 2.0f);
}

// The side the text is aligned to gets the full padding, the others the smaller inset. For centred
// text under a 72 high icon in a 200 by 120 box, top is 36 + 8 = 44 and the room is 168 by 74. The
// size never drops below 1, however small the box.
Rect Button::text_room_at(Vec2 box) const {
  const float left = align_ == HAlign::LEFT ? UiTheme::BUTTON_PADDING_X : TEXT_INSET;
  const float right = align_ == HAlign::RIGHT ? UiTheme::BUTTON_PADDING_X : TEXT_INSET;
  float top = 2.0f;
  if (icon_ && icon_->height() > 0) {
    // The icon gives way to the text, down to half its height.
    top = icon_size_ * 0.5f + ICON_GAP;
  }
  return {{left, top}, {std::max(1.0f, box.x - left - right), std::max(1.0f, box.y - top - 2.0f)}};
}

const TextLayout::Fit& Button::fitted() const {
  // The key holds everything the fit depends on. The style is kept unscaled, so the reading
  // generation stands in for the scale.
  FitKey key{text_, style_, text_room().size, TextLayout::reading_generation()};
  if (!fit_valid_ || !(key == fit_key_)) {
    // Must run before the key is moved from, as it reads key.room.
    fit_ = TextLayout::fit(text_, TextLayout::for_reading(style_), key.room, true);
    fit_key_ = std::move(key);
    fit_valid_ = true;
  }
  return fit_;
}

void Button::draw(Canvas& canvas) {
  const Rect box{{0, 0}, size()};
  if (!flat_) {
    Color fill = fill_;
    // Disabled wins over held, and held over hovered. A held button keeps its pressed fill when
    // the pointer slides off, since held_ lasts until release, cancel or disabling.
    if (disabled_) {
      fill = UiTheme::BUTTON_DISABLED;
    } else if (held_) {
      fill = fill_pressed_;
    } else if (is_hovered()) {
      fill = fill_hover_;
    }
    if (round_) {
      const float radius = std::min(box.size.x, box.size.y) * 0.5f;
      canvas.disc(box.centre(), radius, fill);
      canvas.circle(box.centre(), radius, UiTheme::BORDER, 2.0f);
    } else {
      canvas.fill_rounded_rect(box, UiTheme::CORNER, fill);
      canvas.stroke_rounded_rect(box, UiTheme::CORNER, UiTheme::BORDER, 2.0f);
    }
  }
  const TextLayout::Fit* shown = text_.empty() ? nullptr : &fitted();
  TextStyle style = shown != nullptr ? shown->style : style_;
  // The colour is set after the fit, so hovering needs no colour from the cached style.
  style.color = current_text_color();
  const float line = shown != nullptr ? TextLayout::line_height(style) : 0.0f;
  const float text_height = shown != nullptr ? line * static_cast<float>(shown->lines.size()) : 0.0f;
  const bool has_icon = icon_ && icon_->height() > 0;
  const float gap = has_icon && !text_.empty() ? ICON_GAP : 0.0f;
  // The icon takes what the text leaves. In a box 100 high with two lines of 20 and a gap of 8, a
  // 72 high icon shrinks to 52; with no room left it becomes 0.
  const float icon_height = has_icon ? std::max(0.0f, std::min(icon_size_, box.size.y - text_height - gap)) : 0.0f;
  float y = (box.size.y - (icon_height + gap + text_height)) * 0.5f;
  if (has_icon) {
    const float width = icon_height * static_cast<float>(icon_->width()) / static_cast<float>(icon_->height());
    const Color tint = disabled_ ? Color(1, 1, 1, 0.4f) : Color::white();
    canvas.texture(*icon_, {{(box.size.x - width) * 0.5f, y}, {width, icon_height}}, tint);
    y += icon_height + gap;
  }
  if (shown != nullptr) {
    const Rect room = text_room();
    // The anchor matches align_: the middle, or the edge of the room that the lines start or end
    // at.
    float x = box.size.x * 0.5f;
    if (align_ == HAlign::LEFT) x = room.left();
    if (align_ == HAlign::RIGHT) x = room.right();
    for (const std::string& text : shown->lines) {
      canvas.text(text, style, {x, y}, align_, VAlign::TOP);
      y += line;
    }
  }
  // Comes last, so a subclass draws over the fill, icon and text.
  draw_extra(canvas);
}

}  // namespace quillon
