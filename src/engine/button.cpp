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
  if (disabled != disabled_) request_redraw();
  disabled_ = disabled;
  refusal_.clear();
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
  if (SceneTree* scene = tree()) scene->button_pressed.emit(*this);
  pressed.emit();
}

bool Button::handle_input(const InputEvent& event) {
  using Type = InputEvent::Type;
  switch (event.type) {
    case Type::POINTER_DOWN:
      if (!contains_global(event.position)) return false;
      if (event.button == InputEvent::Button::PRIMARY && (!disabled_ || !refusal_.empty())) held_ = true;
      return true;
    case Type::POINTER_UP:
      if (event.button != InputEvent::Button::PRIMARY) return held_;
      if (held_) {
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

Vec2 Button::own_minimum_size() const {
  Vec2 content;
  if (!text_.empty()) content = TextLayout::measure(text_, style_);
  if (icon_ && icon_->height() > 0) {
    const float width = icon_size_ * static_cast<float>(icon_->width()) / static_cast<float>(icon_->height());
    content.x = std::max(content.x, width);
    content.y += icon_size_ + (text_.empty() ? 0.0f : 8.0f);
  }
  Vec2 size = content + Vec2{UiTheme::BUTTON_PADDING_X, UiTheme::BUTTON_PADDING_Y} * 2.0f;
  if (round_) size.x = size.y = std::max(size.x, size.y);
  return size;
}

void Button::draw(Canvas& canvas) {
  const Rect box{{0, 0}, size()};
  if (!flat_) {
    Color fill = fill_;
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
  TextStyle style = style_;
  style.color = current_text_color();
  const Vec2 text_size = text_.empty() ? Vec2{} : canvas.measure_text(text_, style);
  const bool has_icon = icon_ && icon_->height() > 0;
  const float gap = has_icon && !text_.empty() ? 8.0f : 0.0f;
  const float icon_height = has_icon ? std::min(icon_size_, box.size.y - text_size.y - gap) : 0.0f;
  float y = (box.size.y - (icon_height + gap + text_size.y)) * 0.5f;
  if (has_icon) {
    const float width = icon_height * static_cast<float>(icon_->width()) / static_cast<float>(icon_->height());
    const Color tint = disabled_ ? Color(1, 1, 1, 0.4f) : Color::white();
    canvas.texture(*icon_, {{(box.size.x - width) * 0.5f, y}, {width, icon_height}}, tint);
    y += icon_height + gap;
  }
  if (!text_.empty()) {
    float x = box.size.x * 0.5f;
    if (align_ == HAlign::LEFT) x = UiTheme::BUTTON_PADDING_X;
    if (align_ == HAlign::RIGHT) x = box.size.x - UiTheme::BUTTON_PADDING_X;
    canvas.text(text_, style, {x, y}, align_, VAlign::TOP);
  }
  draw_extra(canvas);
}

}  // namespace quillon
