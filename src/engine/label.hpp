#pragma once
// A text control: one or more lines, aligned in its rectangle, optionally wrapped at
// word boundaries to its width and drawn with an outline. Takes no input by default.
// Its text is shown at the reading scale; text that does not fit its rectangle shrinks
// a little and then ends in an ellipsis, and is never drawn outside it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/node.hpp"
#include "engine/text_layout.hpp"
#include "engine/text_style.hpp"

namespace quillon {

class Label : public Node {
 public:
  explicit Label(std::string name = {}, std::string text = {});

  const std::string& text() const { return text_; }
  void set_text(std::string text);
  // The style as set, before the reading scale.
  const TextStyle& style() const { return style_; }
  void set_style(const TextStyle& style);
  void set_font_size(float size);
  void set_color(Color color);
  void set_face(FontFace face);
  void set_outline(float width, Color color = Color::black());
  void set_align(HAlign align);
  void set_valign(VAlign align);
  HAlign align() const { return align_; }
  void set_wrap(bool wrap);
  bool wraps() const { return wrap_; }

  // The style at the reading scale, before any fitting.
  TextStyle shown_style() const { return TextLayout::for_reading(style_); }
  // The lines at the given width (its outline inside it), at the shown style.
  std::vector<std::string> lines_for(float width) const;
  // The lines and style as drawn in the current rectangle.
  const TextLayout::Fit& fitted() const;
  float height_for_width(float width) const override;

 protected:
  void draw(Canvas& canvas) override;
  Vec2 own_minimum_size() const override;

 private:
  std::string text_;
  TextStyle style_;
  HAlign align_ = HAlign::LEFT;
  VAlign valign_ = VAlign::CENTRE;
  bool wrap_ = false;

  struct FitKey {
    std::string text;
    TextStyle style;
    Vec2 box;
    bool wrap = false;
    std::uint64_t generation = 0;
    bool operator==(const FitKey&) const = default;
  };
  mutable FitKey fit_key_;
  mutable TextLayout::Fit fit_;
  mutable bool fit_valid_ = false;
};

}  // namespace quillon
