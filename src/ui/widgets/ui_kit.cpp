/*
 * Creates labels and rows under a given parent, applies the shared settings and returns a
 * reference for further changes. centred only fills in a Look, which the caller then passes to
 * text.
 */
#include "ui/widgets/ui_kit.hpp"

#include "engine/label.hpp"
#include "ui/widgets/ui_scale.hpp"

namespace quillon {

Label& UiKit::text(Node& parent, const std::string& name, const std::string& text, const Look& look) {
  auto& label = parent.add<Label>(name, text);
  // look.base must be unscaled: a size that had already been through UIScale::f would be scaled
  // twice, 11 becoming 33 and then 99.
  label.set_font_size(UIScale::f(look.base));
  label.set_color(look.color);
  label.set_face(look.face);
  label.set_align(look.align);
  label.set_wrap(look.wrap);
  label.set_mouse_filter(Node::MouseFilter::IGNORE);
  return label;
}

UiKit::Look UiKit::centred(double base, Color color) {
  Look look;
  look.base = base;
  look.color = color;
  look.align = HAlign::CENTRE;
  look.wrap = true;
  return look;
}

HBox& UiKit::row(Node& parent, const std::string& name, float separation, BoxContainer::Align align) {
  auto& row = parent.add<HBox>(name);
  row.set_separation(separation);
  row.set_alignment(align);
  row.set_mouse_filter(Node::MouseFilter::IGNORE);
  return row;
}

}  // namespace quillon
