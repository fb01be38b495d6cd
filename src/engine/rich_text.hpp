#pragma once
// The markup of rich text, read into blocks of styled spans. Tags: [b] [i] [u] [code]
// [center] [color=#rrggbb] [font_size=N] [url] or [url=target] [img]path[/img] with an
// optional size [img=W] or [img=WxH], [table=N] of [cell] entries, and [lb] [rb] for
// literal brackets. An unknown or unmatched tag stays in the text as written, so a
// mistake shows instead of swallowing words.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/color.hpp"

namespace quillon {

struct RichSpan {
  std::string text;  // may hold line breaks; empty for an image
  bool bold = false;
  bool italic = false;
  bool mono = false;
  bool underline = false;
  bool centred = false;
  std::optional<Color> color;
  float size = 0.0f;      // 0: the label's size for the face
  std::string url;        // a link when not empty
  std::string image;      // packaged path of an inline image
  float image_width = 0.0f;   // 0: from the height and the image's aspect
  float image_height = 0.0f;  // 0: the line height

  bool same_look(const RichSpan& other) const {
    return bold == other.bold && italic == other.italic && mono == other.mono &&
           underline == other.underline && centred == other.centred && color == other.color &&
           size == other.size && url == other.url;
  }
};

struct RichBlock {
  enum class Kind { TEXT, TABLE };
  Kind kind = Kind::TEXT;
  std::vector<RichSpan> spans;              // TEXT
  int columns = 1;                          // TABLE
  std::vector<std::vector<RichSpan>> cells;  // TABLE, row by row
};

class RichText {
 public:
  // A [table=N] asking for more columns gets this many.
  static constexpr int MAX_TABLE_COLUMNS = 12;
  static std::vector<RichBlock> parse(std::string_view markup);
  // The text a reader sees, without tags; table cells are separated by tabs and rows
  // by line breaks.
  static std::string plain(std::string_view markup);
  // Brackets in outside text made literal, so it cannot open tags.
  static std::string escape(std::string_view text);
};

}  // namespace quillon
