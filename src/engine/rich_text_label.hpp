#pragma once
// Rich text laid out and wrapped at word boundaries to the label's width, with inline
// images, tables and links, at the reading scale. A word wider than the width shrinks
// the whole label a little, and one still too wide at the smallest size is ellipsised. A primary press on a link raises `link_clicked` with its
// target and is taken; any other input goes on to what lies behind.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/signal.hpp"
#include "engine/node.hpp"
#include "engine/rich_text.hpp"
#include "engine/text_style.hpp"
#include "engine/texture.hpp"

namespace quillon {

class RichTextLabel : public Node {
 public:
  struct Piece {
    Rect box;
    std::string text;
    TextStyle style;
    bool underline = false;
    std::string url;
    std::shared_ptr<Texture> image;
  };

  explicit RichTextLabel(std::string name = {}, std::string markup = {});

  const std::string& markup() const { return markup_; }
  void set_markup(std::string markup);
  void append_markup(const std::string& markup);
  // The text without tags.
  std::string plain_text() const { return RichText::plain(markup_); }
  void set_font_size(FontFace face, float size);
  void set_all_font_sizes(float size);
  float font_size(FontFace face) const { return sizes_[static_cast<std::size_t>(face)]; }
  void set_default_color(Color color);
  void set_align(HAlign align);

  // The link under a point in local units, if any.
  std::optional<std::string> link_at(Vec2 local) const;
  // The pieces as laid out at the current width (for drawing and tests).
  const std::vector<Piece>& pieces() const;
  float height_for_width(float width) const override;
  // The factor the label's sizes were shrunk by to fit its words, 1 when they fit.
  float fit_scale() const;
  // Whether a word had to give way to an ellipsis at the current width.
  bool shortened() const;

  Signal<const std::string&> link_clicked;

 protected:
  void draw(Canvas& canvas) override;
  bool handle_input(const InputEvent& event) override;
  Vec2 own_minimum_size() const override;

 private:
  TextStyle style_for(const RichSpan& span) const;
  void relayout(float width) const;
  void lay_out(float width) const;
  float flow(const std::vector<RichSpan>& spans, float x0, float width, float y0, std::vector<Piece>& out) const;
  float natural_width(const std::vector<RichSpan>& spans) const;

  std::string markup_;
  std::vector<RichBlock> blocks_;
  std::array<float, 5> sizes_;
  Color color_;
  HAlign align_ = HAlign::LEFT;
  mutable std::vector<Piece> pieces_;
  mutable float laid_width_ = -1.0f;
  mutable float height_ = 0.0f;
  mutable std::uint64_t laid_generation_ = 0;
  mutable float fit_scale_ = 1.0f;
  mutable float overflow_ = 0.0f;
  mutable bool ellipsize_ = false;
  mutable bool shortened_ = false;
};

}  // namespace quillon
