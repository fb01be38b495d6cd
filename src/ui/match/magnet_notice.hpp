#pragma once
// The full-screen notice that a magnet tile has dragged the player's character into a
// fight. Takes all input while open; a tap anywhere, or MAGNET_NOTICE_TIME seconds (checked
// once a frame), raises `closed` once and removes it. The fight is the caller's to present.

#include <string>

#include "core/base/signal.hpp"
#include "engine/node.hpp"

namespace quillon {

class Label;

class MagnetNotice : public Node {
 public:
  static constexpr double MAGNET_NOTICE_TIME = 3.8;
  static constexpr double GLYPH_SHRINK_TIME = 0.45;
  static constexpr float GLYPH_START_SCALE = 2.4f;
  static constexpr Color SHADE{0.02f, 0.03f, 0.05f, 0.9f};
  static constexpr Color VIOLET{0xb9 / 255.0f, 0x8c / 255.0f, 1.0f, 1.0f};  // b98cff

  explicit MagnetNotice(const std::string& puller_short_name);

  void close();
  double elapsed() const { return elapsed_; }
  float glyph_scale() const { return glyph_scale_; }

  Signal<> closed;

 protected:
  void update(double seconds) override;
  bool handle_input(const InputEvent& event) override;
  void layout_children() override;

 private:
  Label* glyph_ = nullptr;
  Node* column_ = nullptr;
  double elapsed_ = 0.0;
  float glyph_scale_ = GLYPH_START_SCALE;
  bool closing_ = false;
};

}  // namespace quillon
