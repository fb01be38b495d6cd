/*
 * Turns markup into parsed blocks, and the blocks into positioned pieces that are drawn and
 * hit-tested. Layout is lazy: changes to markup, font sizes or alignment reset the laid width, and
 * the queries call relayout before they read a result. relayout runs lay_out at falling scales
 * until the words fit, and lay_out sends text blocks and table cells through flow, which breaks
 * lines and appends to the shared piece list. The results are mutable members because const
 * queries fill them. A layout at another width rewrites that list, so a reference from pieces() is
 * good only until then.
 */
#include "engine/rich_text_label.hpp"

#include <algorithm>
#include <limits>

#include "engine/canvas.hpp"
#include "engine/text_layout.hpp"
#include "engine/texture_cache.hpp"
#include "engine/ui_theme.hpp"

namespace quillon {
namespace {

// Space between table columns in the label's own units; neither the reading scale nor the fit
// scale changes it.
constexpr float TABLE_GAP = 28.0f;

// Mono is tested first and has no bold or italic form, so a bold mono span still gets the plain
// mono face.
FontFace face_of(const RichSpan& span) {
  if (span.mono) return FontFace::MONO;
  if (span.bold && span.italic) return FontFace::BOLD_ITALIC;
  if (span.bold) return FontFace::BOLD;
  if (span.italic) return FontFace::ITALIC;
  return FontFace::REGULAR;
}

}  // namespace

RichTextLabel::RichTextLabel(std::string name, std::string markup)
    : Node(std::move(name)), color_(UiTheme::TEXT) {
  sizes_.fill(UiTheme::TEXT_SIZE);
  set_mouse_filter(MouseFilter::PASS);
  set_markup(std::move(markup));
}

void RichTextLabel::set_markup(std::string markup) {
  markup_ = std::move(markup);
  blocks_ = RichText::parse(markup_);
  // A width of -1 matches no real width, so the next query lays out again.
  laid_width_ = -1.0f;
  request_redraw();
}

// Parses the joined markup from its start, so the cost grows with the whole text and not just with
// the added part.
void RichTextLabel::append_markup(const std::string& markup) { set_markup(markup_ + markup); }

void RichTextLabel::set_font_size(FontFace face, float size) {
  sizes_[static_cast<std::size_t>(face)] = size;
  laid_width_ = -1.0f;
  request_redraw();
}

void RichTextLabel::set_all_font_sizes(float size) {
  sizes_.fill(size);
  laid_width_ = -1.0f;
  request_redraw();
}

void RichTextLabel::set_default_color(Color color) {
  color_ = color;
  request_redraw();
}

void RichTextLabel::set_align(HAlign align) {
  align_ = align;
  laid_width_ = -1.0f;
  request_redraw();
}

TextStyle RichTextLabel::style_for(const RichSpan& span) const {
  TextStyle style;
  style.face = face_of(span);
  // A span's own size replaces the size of its face, and both are then scaled. A face size of 20
  // at reading scale 1.5 and fit scale 0.8 gives 24.
  style.size = (span.size > 0.0f ? span.size : sizes_[static_cast<std::size_t>(style.face)]) *
               TextLayout::reading_scale() * fit_scale_;
  // A colour set on the span wins over the link colour, which wins over the label's default.
  style.color = span.color ? *span.color : (span.url.empty() ? color_ : UiTheme::LINK);
  return style;
}

float RichTextLabel::natural_width(const std::vector<RichSpan>& spans) const {
  std::vector<Piece> scratch;
  // The width is practically endless, so lines break only at newlines and no word counts as too
  // wide. The pieces are thrown away; just their right edges matter.
  flow(spans, 0.0f, std::numeric_limits<float>::max() / 4, 0.0f, scratch);
  float widest = 0.0f;
  for (const Piece& piece : scratch) widest = std::max(widest, piece.box.right());
  return widest;
}

// Fills lines greedily from left edge x0 and top y0, appends to `out`, and returns the y below the
// last line, or y0 when there is nothing to place. Pieces get their final x and y only in
// finish_line, once the width and height of the line are known.
float RichTextLabel::flow(const std::vector<RichSpan>& spans, float x0, float width, float y0,
                          std::vector<Piece>& out) const {
  const TextStyle plain = style_for(RichSpan{});
  const float base_line = TextLayout::line_height(plain);
  // Index of the first piece of the current line. `out` may already hold earlier blocks or cells,
  // and trimming, shifting and merging must not reach back into them.
  std::size_t line_start = out.size();
  float x = 0.0f;
  float y = y0;
  float line_height = base_line;
  bool line_centred = false;

  auto finish_line = [&]() {
    // Trailing blanks take no room at the end of a line.
    while (out.size() > line_start && !out.back().image && out.back().text.find_first_not_of(' ') == std::string::npos) {
      out.pop_back();
    }
    float line_width = 0.0f;
    for (std::size_t i = line_start; i < out.size(); ++i) line_width = std::max(line_width, out[i].box.right() - x0);
    float shift = 0.0f;
    // A 200 wide line in a width of 300 moves by 50 when centred and by 100 when right aligned.
    // The floor of 0 keeps a line that is too wide at the left edge. Right alignment is set after
    // this, so it also overrides a centred span.
    if (line_centred || align_ == HAlign::CENTRE) shift = std::max(0.0f, (width - line_width) * 0.5f);
    if (align_ == HAlign::RIGHT) shift = std::max(0.0f, width - line_width);
    // Width measuring passes a huge width; a shift taken from it would make the right edges
    // useless as a measure.
    if (width > std::numeric_limits<float>::max() / 8) shift = 0.0f;
    for (std::size_t i = line_start; i < out.size(); ++i) {
      out[i].box.position.x += shift;
      // Everything on a line stands on its bottom.
      out[i].box.position.y = y + line_height - out[i].box.size.y;
    }
    // A line without pieces still moves down by the base height, so two newlines in a row leave a
    // blank line.
    y += line_height;
    x = 0.0f;
    line_height = base_line;
    line_start = out.size();
    line_centred = false;
  };

  // Wraps before a piece that would cross the right edge; the 0.01 absorbs rounding. The test for
  // x above 0 lets a piece wider than the line stay on a fresh line instead of leaving an empty
  // one above it.
  auto place = [&](Piece piece, bool breakable_blank) {
    if (x > 0.0f && x + piece.box.size.x > width + 0.01f) {
      finish_line();
      // The break stands in for the blank, so the next line doesn't start indented.
      if (breakable_blank) return;
    }
    if (x == 0.0f && breakable_blank) return;
    piece.box.position = {x0 + x, y};
    x += piece.box.size.x;
    line_height = std::max(line_height, piece.box.size.y);
    // Pieces of one look that follow each other become one, so drawing stays cheap.
    if (out.size() > line_start && !out.back().image && !piece.image && out.back().url == piece.url &&
        out.back().underline == piece.underline && out.back().style.face == piece.style.face &&
        out.back().style.size == piece.style.size && out.back().style.color == piece.style.color) {
      out.back().text += piece.text;
      // The width runs from edge to edge, without measuring the joined text again: a piece from 0
      // to 40 followed by one from 40 to 46 becomes 46 wide.
      out.back().box.size.x = piece.box.right() - out.back().box.left();
      out.back().box.size.y = std::max(out.back().box.size.y, piece.box.size.y);
      return;
    }
    out.push_back(std::move(piece));
  };

  for (const RichSpan& span : spans) {
    // One centred span is enough to centre the line, including pieces already placed on it.
    line_centred = line_centred || span.centred;
    if (!span.image.empty()) {
      Piece piece;
      piece.image = TextureCache::shared().get(span.image);
      // A missing dimension follows from the texture's ratio. A 64 by 32 texture with height 20
      // becomes 40 by 20, and with width 40 alone it gets height 20. With neither given, the
      // height is one plain text line; with both, the ratio is not kept.
      float h = span.image_height > 0.0f ? span.image_height : base_line;
      float w = span.image_width;
      if (w <= 0.0f) {
        w = piece.image && piece.image->height() > 0
                ? h * static_cast<float>(piece.image->width()) / static_cast<float>(piece.image->height())
                : h;
      } else if (span.image_height <= 0.0f && piece.image && piece.image->width() > 0) {
        h = w * static_cast<float>(piece.image->height()) / static_cast<float>(piece.image->width());
      }
      piece.box.size = {w, h};
      piece.url = span.url;
      place(std::move(piece), false);
      continue;
    }
    const TextStyle style = style_for(span);
    const float height = TextLayout::line_height(style);
    std::size_t at = 0;
    const std::string& text = span.text;
    while (at < text.size()) {
      if (text[at] == '\n') {
        finish_line();
        ++at;
        continue;
      }
      const bool blank = text[at] == ' ';
      // Cuts the text into runs of blanks and runs of other characters, so "a  b" gives "a", two
      // blanks and "b". Only the space counts as a blank; a tab stays part of its word.
      std::size_t end = at;
      while (end < text.size() && text[end] != '\n' && (text[end] == ' ') == blank) ++end;
      Piece piece;
      piece.text = text.substr(at, end - at);
      piece.style = style;
      piece.underline = span.underline || !span.url.empty();
      piece.url = span.url;
      piece.box.size = {TextLayout::measure(piece.text, style).x, height};
      at = end;
      // Remembers the worst ratio for relayout: a word of 450 in a width of 300 gives 1.5. The
      // test for a positive width also guards the division.
      if (!blank && width > 0.0f && piece.box.size.x > width + 0.01f) {
        // Words are never cut: the label shrinks until they fit, and a word still too
        // wide at the smallest size ends in an ellipsis.
        overflow_ = std::max(overflow_, piece.box.size.x / width);
        if (ellipsize_) {
          piece.text = TextLayout::ellipsize(piece.text, style, width);
          piece.box.size.x = TextLayout::measure(piece.text, style).x;
          shortened_ = true;
        }
      }
      place(std::move(piece), blank);
    }
  }
  // Closes a last line that no newline has ended. Text that does end in a newline gets no extra
  // empty line.
  if (out.size() > line_start || x > 0.0f) finish_line();
  return y;
}

// The cache is keyed by width and reading generation. The scale starts again from 1 each time, so
// a label that was shrunk grows back when it gets more room.
void RichTextLabel::relayout(float width) const {
  if (laid_width_ == width && laid_generation_ == TextLayout::reading_generation()) return;
  laid_width_ = width;
  laid_generation_ = TextLayout::reading_generation();
  fit_scale_ = 1.0f;
  shortened_ = false;
  ellipsize_ = false;
  lay_out(width);
  // Whole sizes, a few percent at a time, as text is measured at whole pixel sizes.
  while (overflow_ > 1.0f && fit_scale_ > TextLayout::MIN_FIT_SCALE) {
    // Each step shrinks by at least 4 percent, so the loop ends even when the overflow is tiny.
    // With an overflow of 1.5 the scale goes from 1 to 0.667; if 1.01 is left, the next is 0.64,
    // unless the minimum is higher.
    fit_scale_ = std::max(TextLayout::MIN_FIT_SCALE, fit_scale_ * std::min(0.96f, 1.0f / overflow_));
    lay_out(width);
  }
  // Reached with the smallest scale already in use. Words are shortened in this one extra pass,
  // and the overflow found there is not acted on again.
  if (overflow_ > 1.0f) {
    ellipsize_ = true;
    lay_out(width);
    ellipsize_ = false;
  }
}

void RichTextLabel::lay_out(float width) const {
  overflow_ = 0.0f;
  pieces_.clear();
  float y = 0.0f;
  for (const RichBlock& block : blocks_) {
    if (block.kind == RichBlock::Kind::TEXT) {
      y = flow(block.spans, 0.0f, width, y, pieces_);
      continue;
    }
    const std::size_t columns = static_cast<std::size_t>(block.columns);
    std::vector<float> widths(columns, 0.0f);
    for (std::size_t i = 0; i < block.cells.size(); ++i) {
      // Cells are stored row by row, so the remainder gives the column; this needs at least one
      // column. The widths are taken at the current fit scale.
      widths[i % columns] = std::max(widths[i % columns], natural_width(block.cells[i]));
    }
    float total = TABLE_GAP * static_cast<float>(columns - 1);
    for (const float w : widths) total += w;
    if (total > width && total > 0.0f) {
      const float room = std::max(0.0f, width - TABLE_GAP * static_cast<float>(columns - 1));
      float natural = 0.0f;
      for (const float w : widths) natural += w;
      // Columns share the room in proportion to their natural widths. With width 300 and columns
      // of 200 and 344, the gap leaves 272, half of 544, so they get 100 and 172. A table that
      // fits keeps its natural widths and is not stretched.
      for (float& w : widths) w = natural > 0.0f ? room * w / natural : room / static_cast<float>(columns);
    }
    for (std::size_t row = 0; row * columns < block.cells.size(); ++row) {
      float x = 0.0f;
      float bottom = y;
      for (std::size_t column = 0; column < columns; ++column) {
        const std::size_t index = row * columns + column;
        if (index >= block.cells.size()) break;
        // Cells of a row start at the same y, and the tallest one decides where the next row
        // begins.
        bottom = std::max(bottom, flow(block.cells[index], x, widths[column], y, pieces_));
        x += widths[column] + TABLE_GAP;
      }
      y = bottom;
    }
  }
  height_ = y;
}

const std::vector<RichTextLabel::Piece>& RichTextLabel::pieces() const {
  relayout(size().x);
  return pieces_;
}

float RichTextLabel::fit_scale() const {
  relayout(size().x);
  return fit_scale_;
}

bool RichTextLabel::shortened() const {
  relayout(size().x);
  return shortened_;
}

// The custom minimum height is a floor. Asking for a width other than the current one replaces the
// cached layout, so the next draw lays out again.
float RichTextLabel::height_for_width(float width) const {
  relayout(width);
  return std::max(custom_minimum_size().y, height_);
}

// Asks for no width, since the text wraps to whatever it is given, and reports the height it needs
// at the current width.
Vec2 RichTextLabel::own_minimum_size() const { return {0.0f, height_for_width(size().x)}; }

std::optional<std::string> RichTextLabel::link_at(Vec2 local) const {
  for (const Piece& piece : pieces()) {
    if (!piece.url.empty() && piece.box.contains(local)) return piece.url;
  }
  return std::nullopt;
}

bool RichTextLabel::handle_input(const InputEvent& event) {
  if (!event.is_primary_press()) return false;
  // The link is a copy, so a handler may replace the markup and its pieces while the signal is
  // still running.
  if (auto link = link_at(to_local(event.position))) {
    link_clicked.emit(*link);
    return true;
  }
  return false;
}

void RichTextLabel::draw(Canvas& canvas) {
  for (const Piece& piece : pieces()) {
    if (piece.image) {
      canvas.texture(*piece.image, piece.box);
      continue;
    }
    // A piece whose image is null has no text either and draws nothing.
    if (piece.text.empty()) continue;
    canvas.text(piece.text, piece.style, piece.box.position);
    if (piece.underline) {
      const float y = piece.box.bottom() - 3.0f;
      canvas.line({piece.box.left(), y}, {piece.box.right(), y}, piece.style.color, 2.5f);
    }
  }
}

}  // namespace quillon
