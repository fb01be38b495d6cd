/*
 * Covers a portrait with a lock badge made of two alternative children, a picture and a word, of
 * which show_lock shows at most one. attach_to creates the overlay with both hidden and hands it
 * to the portrait. Once make_tappable has been called, a primary press inside a badge emits
 * pressed and goes no further.
 */
#include "ui/front/lock_overlay.hpp"

#include <algorithm>

#include "core/platform/packaged_files.hpp"
#include "engine/label.hpp"
#include "engine/texture_cache.hpp"
#include "engine/texture_rect.hpp"
#include "ui/widgets/ui_scale.hpp"

namespace quillon {

LockOverlay& LockOverlay::attach_to(Node& portrait, const std::string& prefix, float bias) {
  auto overlay = std::make_unique<LockOverlay>(prefix, bias);
  // Taken before the move, since the unique_ptr is empty afterwards and the portrait owns the
  // overlay.
  LockOverlay& ref = *overlay;
  portrait.add_child(std::move(overlay));
  return ref;
}

LockOverlay::LockOverlay(const std::string& prefix, float bias)
    : Node(prefix + "LockOverlay"), bias_(std::clamp(bias, 0.0f, 1.0f)) {
  set_mouse_filter(MouseFilter::IGNORE);
  set_full_rect();
  has_art_ = PackagedFiles::exists(ART_PATH);
  image_ = &add<TextureRect>(prefix + "LockImage", has_art_ ? TextureCache::shared().get(ART_PATH) : nullptr);
  image_->hide();
  text_ = &add<Label>(prefix + "LockText", TEXT);
  text_->set_font_size(UIScale::f(13));
  text_->set_face(FontFace::BOLD);
  text_->set_outline(6.0f, Color(0.04f, 0.04f, 0.06f, 1.0f));
  text_->set_align(HAlign::CENTRE);
  text_->hide();
  for (Node* badge : {static_cast<Node*>(image_), static_cast<Node*>(text_)}) {
    badge->add_input_hook([this](Node& node, const InputEvent& event) {
      if (!tappable_ || !event.is_primary_press() || !node.contains_global(event.position)) return false;
      pressed.emit();
      return true;
    });
  }
}

void LockOverlay::show_lock(bool locked) {
  locked_ = locked;
  image_->set_visible(locked && has_art_);
  text_->set_visible(locked && !has_art_);
}

void LockOverlay::make_tappable(const std::string& hint) {
  tappable_ = true;
  for (Node* badge : {static_cast<Node*>(image_), static_cast<Node*>(text_)}) {
    badge->set_mouse_filter(MouseFilter::STOP);
    badge->set_tooltip(hint);
  }
}

void LockOverlay::layout_children() {
  Node::layout_children();
  // A bias of 0 centres the badge on the top edge and 1 on the bottom edge. In a portrait of 200
  // by 300 with bias 0.5 the anchor is (100, 150) and the side 0.38 * 200 = 76, so the picture
  // starts at (62, 112).
  const Vec2 anchor{size().x * 0.5f, size().y * bias_};
  // Until the portrait has a size this comes out empty, and the next frame tries again.
  const float side = LOCK_FRACTION * std::min(size().x, size().y);
  image_->set_rect({anchor - Vec2{side, side} * 0.5f, {side, side}});
  const Vec2 text = text_->minimum_size();
  text_->set_rect({anchor - text * 0.5f, text});
}

}  // namespace quillon
