#pragma once
// A filled, optionally bordered and rounded rectangle. Takes pointer input over itself
// by default, so a panel is something the player cannot reach through; backgrounds
// that should let input through set the IGNORE filter.

#include "engine/node.hpp"

namespace quillon {

class Panel : public Node {
 public:
  explicit Panel(std::string name = {}, Color fill = Color(0.114f, 0.133f, 0.169f, 1.0f));

  void set_fill(Color fill);
  Color fill() const { return fill_; }
  void set_border(Color color, float width);
  void set_corner_radius(float radius);

 protected:
  void draw(Canvas& canvas) override;

 private:
  Color fill_;
  Color border_ = Color::transparent();
  float border_width_ = 0.0f;
  float radius_ = 0.0f;
};

}  // namespace quillon
