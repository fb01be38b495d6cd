#include "engine/label.hpp"

#include "engine/canvas.hpp"
#include "engine/text_layout.hpp"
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
  return TextLayout::wrap(text_, style_, wrap_ ? width : 0.0f);
}

Vec2 Label::own_minimum_size() const {
  if (text_.empty()) return {0.0f, TextLayout::line_height(style_)};
  if (wrap_) return {0.0f, height_for_width(size().x)};
  const Vec2 block = TextLayout::block_size(lines_for(0.0f), style_);
  return {block.x + 2 * style_.outline, block.y};
}

float Label::height_for_width(float width) const {
  if (!wrap_) return minimum_size().y;
  const float lines = static_cast<float>(text_.empty() ? 1 : lines_for(width).size());
  return std::max(custom_minimum_size().y, lines * TextLayout::line_height(style_));
}

void Label::draw(Canvas& canvas) {
  if (text_.empty()) return;
  const std::vector<std::string> lines = lines_for(size().x);
  const float line = TextLayout::line_height(style_);
  const float block = line * static_cast<float>(lines.size());
  float y = 0.0f;
  if (valign_ == VAlign::CENTRE) y = (size().y - block) * 0.5f;
  if (valign_ == VAlign::BOTTOM) y = size().y - block;
  for (const auto& text : lines) {
    float x = 0.0f;
    if (align_ == HAlign::CENTRE) x = size().x * 0.5f;
    if (align_ == HAlign::RIGHT) x = size().x;
    canvas.text(text, style_, {x, y}, align_, VAlign::TOP);
    y += line;
  }
}

}  // namespace quillon
