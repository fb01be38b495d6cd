/*
 * Shows text in a rectangle by turning the style as set into a reading-scale style, fitting lines
 * to the box and drawing them one below another. Setters only store values and ask for a redraw.
 * The fitted result is computed when it is needed and reused until one of its inputs changes.
 */
#include "engine/label.hpp"

#include <algorithm>

#include "engine/canvas.hpp"
#include "engine/ui_theme.hpp"

namespace quillon {

Label::Label(std::string name, std::string text) : Node(std::move(name)), text_(std::move(text)) {
  style_.size = UiTheme::TEXT_SIZE;
  style_.color = UiTheme::TEXT;
  set_mouse_filter(MouseFilter::IGNORE);
}

void Label::set_text(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  request_redraw();
}

void Label::set_style(const TextStyle& style) {
  style_ = style;
  request_redraw();
}

void Label::set_font_size(float size) {
  style_.size = size;
  request_redraw();
}

void Label::set_color(Color color) {
  style_.color = color;
  request_redraw();
}

void Label::set_face(FontFace face) {
  style_.face = face;
  request_redraw();
}

void Label::set_align(HAlign align) {
  align_ = align;
  request_redraw();
}

void Label::set_valign(VAlign align) {
  valign_ = align;
  request_redraw();
}

void Label::set_wrap(bool wrap) {
  wrap_ = wrap;
  request_redraw();
}

void Label::set_outline(float width, Color color) {
  style_.outline = width;
  style_.outline_color = color;
  request_redraw();
}

std::vector<std::string> Label::lines_for(float width) const {
  // The outline is drawn around the glyphs, inside the label's width.
  const TextStyle shown = shown_style();
  // A width of 0 means no wrapping, so a real width is kept at 1 or more: 100 with an outline of 2
  // wraps at 96.
  return TextLayout::wrap(text_, shown, wrap_ ? std::max(1.0f, width - 2 * shown.outline) : 0.0f);
}

// The key holds each input of the fit, including the reading generation, so setters need not
// invalidate anything. A new input that affects fitting must join the key.
const TextLayout::Fit& Label::fitted() const {
  FitKey key{text_, style_, size(), wrap_, TextLayout::reading_generation()};
  if (!fit_valid_ || !(key == fit_key_)) {
    // The outline is drawn around the glyphs: it needs room of its own.
    const TextStyle shown = shown_style();
    const Vec2 room{key.box.x > 0.0f ? std::max(1.0f, key.box.x - 2 * shown.outline) : 0.0f, key.box.y};
    fit_ = TextLayout::fit(text_, shown, room, wrap_);
    fit_key_ = std::move(key);
    fit_valid_ = true;
  }
  return fit_;
}

Vec2 Label::own_minimum_size() const {
  const TextStyle shown = shown_style();
  if (text_.empty()) return {0.0f, TextLayout::line_height(shown)};
  // A wrapped label asks for no width, so a container may make it narrower; its height follows
  // from the current width.
  if (wrap_) return {0.0f, height_for_width(size().x)};
  const Vec2 block = TextLayout::block_size(lines_for(0.0f), shown);
  return {block.x + 2 * shown.outline, block.y};
}

float Label::height_for_width(float width) const {
  // Only the unwrapped case may go through minimum_size(), which calls back here when wrapping and
  // would otherwise recurse without end.
  if (!wrap_) return minimum_size().y;
  const float lines = static_cast<float>(text_.empty() ? 1 : lines_for(width).size());
  return std::max(custom_minimum_size().y, lines * TextLayout::line_height(shown_style()));
}

void Label::draw(Canvas& canvas) {
  if (text_.empty()) return;
  const TextLayout::Fit& shown = fitted();
  const float line = TextLayout::line_height(shown.style);
  const float block = line * static_cast<float>(shown.lines.size());
  float y = 0.0f;
  // Two lines of 15 in a box 40 high leave 10 over, so the first starts at 5.
  if (valign_ == VAlign::CENTRE) y = (size().y - block) * 0.5f;
  if (valign_ == VAlign::BOTTOM) y = size().y - block;
  const float outline = shown.style.outline;
  for (const auto& text : shown.lines) {
    float x = outline;
    if (align_ == HAlign::CENTRE) x = size().x * 0.5f;
    if (align_ == HAlign::RIGHT) x = size().x - outline;
    canvas.text(text, shown.style, {x, y}, align_, VAlign::TOP);
    y += line;
  }
}

}  // namespace quillon
