#pragma once
// An image in a rectangle: kept in proportion and centred, or stretched to fill.
// Shows nothing without a texture; takes no input by default.

#include <memory>

#include "engine/node.hpp"
#include "engine/texture.hpp"

namespace quillon {

class TextureRect : public Node {
 public:
  enum class Stretch { KEEP_ASPECT_CENTRED, SCALE };

  explicit TextureRect(std::string name = {}, std::shared_ptr<Texture> texture = nullptr);

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void set_texture(std::shared_ptr<Texture> texture);
  void set_stretch(Stretch stretch);
  void set_tint(Color tint);
  Color tint() const { return tint_; }
  // Where the image lands inside the rectangle, in local units.
  Rect image_rect() const;

 protected:
  void draw(Canvas& canvas) override;

 private:
  std::shared_ptr<Texture> texture_;
  Stretch stretch_ = Stretch::KEEP_ASPECT_CENTRED;
  Color tint_ = Color::white();
};

}  // namespace quillon
