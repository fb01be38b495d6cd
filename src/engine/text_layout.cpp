#include "engine/text_layout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/fonts.hpp"

namespace quillon {
namespace {

int pixel_size(const TextStyle& style) { return std::max(1, static_cast<int>(std::lround(style.size))); }

}  // namespace

Vec2 TextLayout::measure(std::string_view text, const TextStyle& style) {
  return Fonts::shared().measure(text, style.face, pixel_size(style));
}

float TextLayout::line_height(const TextStyle& style) {
  return Fonts::shared().line_height(style.face, pixel_size(style));
}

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
      std::size_t at = 0;
      bool any = false;
      while (at <= paragraph.size()) {
        std::size_t blank = paragraph.find(' ', at);
        if (blank == std::string_view::npos) blank = paragraph.size();
        std::string word(paragraph.substr(at, blank - at));
        at = blank + 1;
        std::string joined = line.empty() && !any ? word : line + " " + word;
        if (measure(joined, style).x <= width || (line.empty() && !any && word.empty())) {
          line = std::move(joined);
          any = true;
          continue;
        }
        if (any) lines.push_back(std::move(line));
        line.clear();
        any = false;
        // A word wider than a whole line is cut between characters.
        while (!word.empty() && measure(word, style).x > width) {
          std::size_t cut = 0;
          while (cut < word.size()) {
            const std::size_t next = cut + code_point_length(std::string_view(word).substr(cut));
            if (cut > 0 && measure(std::string_view(word).substr(0, next), style).x > width) break;
            cut = next;
          }
          lines.push_back(word.substr(0, cut));
          word.erase(0, cut);
        }
        line = std::move(word);
        any = true;
      }
      lines.push_back(std::move(line));
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

Vec2 TextLayout::block_size(const std::vector<std::string>& lines, const TextStyle& style) {
  float widest = 0.0f;
  for (const auto& line : lines) widest = std::max(widest, measure(line, style).x);
  return {widest, line_height(style) * static_cast<float>(lines.size())};
}

}  // namespace quillon
