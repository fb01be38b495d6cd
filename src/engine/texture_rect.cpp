/*
 * Draws a tinted texture through the canvas, into the rectangle that image_rect works out from the
 * node's size. The setters store their value and ask for a redraw.
 */
#include "engine/texture_rect.hpp"

#include <algorithm>

#include "engine/canvas.hpp"

namespace quillon {

TextureRect::TextureRect(std::string name, std::shared_ptr<Texture> texture)
    : Node(std::move(name)), texture_(std::move(texture)) {
  set_mouse_filter(MouseFilter::IGNORE);
}

Rect TextureRect::image_rect() const {
  const Rect box{{0, 0}, size()};
  if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0 || stretch_ == Stretch::SCALE) return box;
  // The smaller ratio keeps the whole image inside: 200 by 100 in a box of 100 by 100 takes 0.5,
  // giving 100 by 50 placed at 0, 25.
  const float factor = std::min(box.size.x / static_cast<float>(texture_->width()),
                                box.size.y / static_cast<float>(texture_->height()));
  const Vec2 extent = texture_->size() * factor;
  return {box.centre() - extent * 0.5f, extent};
}

void TextureRect::set_texture(std::shared_ptr<Texture> texture) {
  if (texture == texture_) return;
  texture_ = std::move(texture);
  request_redraw();
}

void TextureRect::set_stretch(Stretch stretch) {
  stretch_ = stretch;
  request_redraw();
}

void TextureRect::set_tint(Color tint) {
  tint_ = tint;
  request_redraw();
}

void TextureRect::draw(Canvas& canvas) {
  if (!texture_) return;
  canvas.texture(*texture_, image_rect(), tint_);
}

}  // namespace quillon
