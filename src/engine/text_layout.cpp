/*
 * Measures, wraps and shrinks text, taking widths and line heights from the shared fonts at whole
 * pixel sizes. `fit` tries the given style, then wraps and measures afresh at smaller sizes, and
 * only at the smallest cuts text off with an ellipsis. The reading scale is one value for the
 * whole program: `for_reading` applies it, and a generation number rises with each change, so that
 * a holder of laid-out text can tell it is out of date.
 */
#include "engine/text_layout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/fonts.hpp"

namespace quillon {
namespace {

// At least 1, as a size below one unit would round down to nothing.
int layout_pixels(const TextStyle& style) { return std::max(1, TextLayout::pixel_size(style.size, 1.0f)); }

}  // namespace

int TextLayout::pixel_size(float size, float pixels_per_unit) {
  // From the whole size layout measures at, so that the drawn size never exceeds it; a
  // hair of slack, so that 33 units at a third of a pixel each are 11 pixels, not 10.
  const float laid = std::floor(size + 0.02f);
  // Size 20.7 at 2 pixels per unit gives 40, not 41, because it was measured as 20.
  return static_cast<int>(std::floor(laid * pixels_per_unit + 0.02f));
}

Vec2 TextLayout::measure(std::string_view text, const TextStyle& style) {
  return Fonts::shared().measure(text, style.face, layout_pixels(style));
}

float TextLayout::line_height(const TextStyle& style) {
  return Fonts::shared().line_height(style.face, layout_pixels(style));
}

// Reads the length from the first byte alone. A stray continuation byte counts as 1, so loops over
// non-empty text always advance, and a character cut off at the end is held to the bytes there
// are.
std::size_t TextLayout::code_point_length(std::string_view text) {
  if (text.empty()) return 0;
  const auto byte = static_cast<unsigned char>(text[0]);
  std::size_t length = 1;
  if (byte >= 0xF0) {
    length = 4;
  } else if (byte >= 0xE0) {
    length = 3;
  } else if (byte >= 0xC0) {
    length = 2;
  }
  return std::min(length, text.size());
}

// Fills each line with as many words as fit. A word wider than the width is not split but gets a
// line to itself, so lines can still be too wide. An empty paragraph, also the one after a final
// line break, yields an empty line.
std::vector<std::string> TextLayout::wrap(std::string_view text, const TextStyle& style, float width) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    const std::string_view paragraph =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (width <= 0.0f) {
      lines.emplace_back(paragraph);
    } else {
      std::string line;
      bool any = false;
      std::size_t at = 0;
      // Equality is let in so that an empty paragraph runs once and a trailing blank yields an
      // empty last word; after the last word `at` is one past the size.
      while (at <= paragraph.size()) {
        std::size_t blank = paragraph.find(' ', at);
        if (blank == std::string_view::npos) blank = paragraph.size();
        const std::string_view word = paragraph.substr(at, blank - at);
        at = blank + 1;
        if (!any) {
          line.assign(word);
          any = true;
          continue;
        }
        std::string joined = line + " ";
        joined.append(word);
        if (measure(joined, style).x <= width) {
          line = std::move(joined);
          continue;
        }
        lines.push_back(std::move(line));
        line.assign(word);
      }
      lines.push_back(std::move(line));
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

namespace {

constexpr float SLACK = 0.01f;
float reading_scale_value = 1.0f;
std::uint64_t reading_generation_value = 0;

TextStyle at_size(const TextStyle& style, float size) {
  TextStyle sized = style;
  sized.size = size;
  // The outline shrinks in proportion: 4 at size 40 becomes 3 at size 30.
  if (style.size > 0.0f) sized.outline = style.outline * size / style.size;
  return sized;
}

// The line shortened until it and an ellipsis fit, blanks before the ellipsis dropped.
std::string with_ellipsis(std::string_view line, const TextStyle& style, float width) {
  std::vector<std::size_t> ends;
  // Cuts are made only where a character starts, so none is split.
  for (std::size_t at = 0; at < line.size(); at += TextLayout::code_point_length(line.substr(at))) ends.push_back(at);
  std::size_t keep = line.size();
  while (true) {
    std::string candidate(line.substr(0, keep));
    while (!candidate.empty() && candidate.back() == ' ') candidate.pop_back();
    candidate += TextLayout::ELLIPSIS;
    // With nothing left to drop, the ellipsis alone is returned even if it is too wide, which ends
    // the loop.
    if (keep == 0 || TextLayout::measure(candidate, style).x <= width + SLACK) return candidate;
    keep = ends.empty() ? 0 : ends.back();
    if (!ends.empty()) ends.pop_back();
  }
}

}  // namespace

void TextLayout::set_reading_scale(float scale) {
  scale = std::clamp(scale, 0.5f, 3.0f);
  // Compared after clamping, so going from 4 to 5, both held to 3, leaves the generation as it is.
  if (scale == reading_scale_value) return;
  reading_scale_value = scale;
  ++reading_generation_value;
}

float TextLayout::reading_scale() { return reading_scale_value; }

std::uint64_t TextLayout::reading_generation() { return reading_generation_value; }

TextStyle TextLayout::for_reading(TextStyle style) {
  style.size *= reading_scale_value;
  style.outline *= reading_scale_value;
  return style;
}

std::string TextLayout::ellipsize(std::string_view line, const TextStyle& style, float width) {
  if (measure(line, style).x <= width + SLACK) return std::string(line);
  return with_ellipsis(line, style, width);
}

TextLayout::Fit TextLayout::fit(std::string_view text, const TextStyle& style, Vec2 box, bool wrap) {
  auto lay = [&](const TextStyle& sized) { return TextLayout::wrap(text, sized, wrap ? box.x : 0.0f); };
  auto fits = [&](const std::vector<std::string>& lines, const TextStyle& sized) {
    // A box side of 0 or less sets no limit in that direction.
    if (box.y > 0.0f && static_cast<float>(lines.size()) * line_height(sized) > box.y + SLACK) return false;
    if (box.x <= 0.0f) return true;
    return std::all_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return measure(line, sized).x <= box.x + SLACK; });
  };
  Fit result{style, lay(style), false};
  if (text.empty() || fits(result.lines, style)) return result;
  // Whole sizes only: text is measured at whole pixel sizes.
  const int full = std::max(1, static_cast<int>(std::lround(style.size)));
  const int smallest = std::max(1, static_cast<int>(std::ceil(style.size * MIN_FIT_SCALE)));
  // About 4 percent of the size, at least 1. From 50 the step is 2, so 48, 46 and so on are tried,
  // and the first that fits is the largest of those tried.
  const int step = std::max(1, static_cast<int>(std::lround(static_cast<float>(full) * 0.04f)));
  for (int size = full; size > smallest;) {
    size = std::max(smallest, size - step);
    const TextStyle sized = at_size(style, static_cast<float>(size));
    std::vector<std::string> lines = lay(sized);
    if (fits(lines, sized)) return {sized, std::move(lines), false};
  }
  result.style = at_size(style, static_cast<float>(smallest));
  // Laid out again because the loop keeps no lines that failed, and does not run at all when the
  // full size is already the smallest.
  result.lines = lay(result.style);
  result.shortened = true;
  if (box.y > 0.0f) {
    const float line = line_height(result.style);
    // At least one line stays, even in a box lower than a line.
    const auto room = static_cast<std::size_t>(std::max(1.0f, std::floor((box.y + SLACK) / line)));
    if (result.lines.size() > room) {
      result.lines.resize(room);
      // The last line kept gets an ellipsis even if it fits, to show that text follows. Without a
      // width limit 1e9 stands in for one.
      result.lines.back() = with_ellipsis(result.lines.back(), result.style, box.x > 0.0f ? box.x : 1e9f);
    }
  }
  if (box.x > 0.0f) {
    // Catches single words too wide for the box, and all long lines when wrapping is off.
    for (std::string& line : result.lines) line = ellipsize(line, result.style, box.x);
  }
  return result;
}

Vec2 TextLayout::block_size(const std::vector<std::string>& lines, const TextStyle& style) {
  float widest = 0.0f;
  for (const auto& line : lines) widest = std::max(widest, measure(line, style).x);
  return {widest, line_height(style) * static_cast<float>(lines.size())};
}

}  // namespace quillon
