#pragma once
// The lock badge over the art of a character or card that is still locked: the lock
// image when the art file exists, the word "LOCKED" otherwise. Lives as a child of
// its portrait, so it goes with it; sizes itself from the portrait every frame, so a
// portrait that has no size yet gets its badge sized as soon as it has one.

#include <string>

#include "core/base/signal.hpp"
#include "engine/node.hpp"

namespace quillon {

class Label;
class TextureRect;

class LockOverlay : public Node {
 public:
  static constexpr const char* ART_PATH = "assets/icons/ui_locked.png";
  static constexpr float LOCK_FRACTION = 0.38f;
  static constexpr const char* TEXT = "LOCKED";

  // Creates the badge on `portrait`, hidden, and returns it. `prefix` names its parts
  // (prefix + "LockImage", prefix + "LockText").
  static LockOverlay& attach_to(Node& portrait, const std::string& prefix, float bias = 0.5f);

  LockOverlay(const std::string& prefix, float bias);

  void show_lock(bool locked);
  // The badges answer taps from now on and show `hint` as their tooltip.
  void make_tappable(const std::string& hint);
  bool is_locked() const { return locked_; }
  bool has_art() const { return has_art_; }
  TextureRect& image_badge() const { return *image_; }
  Label& text_badge() const { return *text_; }

  Signal<> pressed;

 protected:
  void layout_children() override;

 private:
  TextureRect* image_ = nullptr;
  Label* text_ = nullptr;
  float bias_;
  bool has_art_ = false;
  bool locked_ = false;
  bool tappable_ = false;
};

}  // namespace quillon
