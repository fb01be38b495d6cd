#pragma once
// Places its visible children one after another, down (vertical) or across, at their
// minimum sizes plus a share of the spare room for children that expand, with a gap
// between them and padding inside. Hidden children take no room. A row narrower than
// its children's minimum widths shares its width among them in proportion instead.

#include "engine/node.hpp"

namespace quillon {

class BoxContainer : public Node {
 public:
  enum class Align { BEGIN, CENTRE, END };

  BoxContainer(std::string name, bool vertical);

  bool vertical() const { return vertical_; }
  // Turns the box between a column and a row, as a screen does when the window turns.
  void set_vertical(bool vertical);
  void set_separation(float gap);
  void set_padding(float padding) { set_padding(padding, padding, padding, padding); }
  void set_padding(float left, float top, float right, float bottom);
  // Where the children sit along the main axis when none expands.
  void set_alignment(Align align);

  float height_for_width(float width) const override;

 protected:
  void layout_children() override;
  Vec2 own_minimum_size() const override;

 private:
  float child_main(const Node& child, float cross) const;
  float child_cross(const Node& child) const;

  bool vertical_;
  float separation_ = 16.0f;
  float padding_[4] = {0, 0, 0, 0};
  Align align_ = Align::BEGIN;
};

class VBox : public BoxContainer {
 public:
  explicit VBox(std::string name = {}) : BoxContainer(std::move(name), true) {}
};

class HBox : public BoxContainer {
 public:
  explicit HBox(std::string name = {}) : BoxContainer(std::move(name), false) {}
};

}  // namespace quillon
