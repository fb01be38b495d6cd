/*
 * Turns markup into blocks in a single pass. Each '[' that has a matching ']' is offered to the
 * tag reader, which either acts on it or refuses, and a refused bracket is appended like any other
 * character. Opening a style tag saves the current look on a stack and changes it; closing
 * restores the saved one. Text goes to the last block, so a table receives everything until it is
 * ended.
 */
#include "engine/rich_text.hpp"

#include <algorithm>
#include <cstdlib>

namespace quillon {
namespace {

// Marks the spans of a [url] without a target until its closing tag fills in the address.
const std::string OPEN_URL(1, '\x01');

// An opened tag waiting for its closing one. The look is the one in force before the tag, which is
// what closing it brings back.
struct Open {
  std::string tag;
  RichSpan look;
  std::size_t first_span = 0;  // for [url] without a target
  std::size_t block = 0;
  bool auto_url = false;
};

class Parser {
 public:
  std::vector<RichBlock> run(std::string_view markup) {
    blocks_.push_back({});
    std::size_t at = 0;
    while (at < markup.size()) {
      const char c = markup[at];
      if (c == '[') {
        const std::size_t close = markup.find(']', at + 1);
        // After a refusal only the '[' is consumed, so a tag right behind it is still read: in
        // "[[b]" the body "[b" is refused, then "[b]" opens bold.
        if (close != std::string_view::npos && tag(markup.substr(at + 1, close - at - 1), markup, close + 1)) {
          at = skip_to_ > 0 ? skip_to_ : close + 1;
          skip_to_ = 0;
          continue;
        }
      }
      append(c);
      ++at;
    }
    // A [url] never closed has no address: its text stays, as plain text.
    for (RichBlock& block : blocks_) {
      for (RichSpan& span : block.spans) drop_open_url(span);
      for (auto& cell : block.cells) {
        for (RichSpan& span : cell) drop_open_url(span);
      }
    }
    // Drops the starting block when the markup opens with a table, and the block begun after a
    // table when nothing follows it.
    std::erase_if(blocks_, [](const RichBlock& block) {
      return block.kind == RichBlock::Kind::TEXT && block.spans.empty();
    });
    // Leaves the parser's own blocks moved from, so a Parser serves one run.
    return std::move(blocks_);
  }

 private:
  static void drop_open_url(RichSpan& span) {
    if (span.url == OPEN_URL) span.url.clear();
  }

  std::vector<RichSpan>& target() {
    RichBlock& block = blocks_.back();
    if (block.kind == RichBlock::Kind::TABLE) {
      // Content before the first [cell] still needs somewhere to go, and back() on an empty vector
      // is undefined.
      if (block.cells.empty()) block.cells.emplace_back();
      return block.cells.back();
    }
    return block.spans;
  }

  void append(char c) {
    std::vector<RichSpan>& spans = target();
    // Characters of one look share a span: "ab[b]c" gives "ab" and a bold "c". An image span is
    // not extended, as its text must stay empty.
    if (!spans.empty() && spans.back().image.empty() && spans.back().same_look(look_)) {
      spans.back().text.push_back(c);
      return;
    }
    RichSpan span = look_;
    span.text.assign(1, c);
    span.image.clear();
    spans.push_back(std::move(span));
  }

  // Must be called before the tag changes look_, since it saves the look to return to.
  void push(const std::string& name) {
    Open open;
    open.tag = name;
    open.look = look_;
    open.block = blocks_.size() - 1;
    open.first_span = target().size();
    stack_.push_back(std::move(open));
  }

  // Searches from the innermost tag and also drops those opened inside the match. In
  // "[b]x[i]y[/b]z" the z is plain again, and a later [/i] finds nothing and stays as text.
  bool pop(const std::string& name) {
    for (std::size_t i = stack_.size(); i-- > 0;) {
      if (stack_[i].tag != name) continue;
      // first_span is an index into the block where the tag was opened. If a table has begun or
      // ended since, it would point at unrelated spans, so the marks are left for run to clear.
      if (stack_[i].auto_url && stack_[i].block == blocks_.size() - 1) {
        std::vector<RichSpan>& spans = target();
        std::string address;
        // The whole address is gathered before it is assigned, because styles may split the link's
        // text: "[url]a[b]b[/b][/url]" gives both spans the address "ab".
        for (std::size_t s = stack_[i].first_span; s < spans.size(); ++s) address += spans[s].text;
        for (std::size_t s = stack_[i].first_span; s < spans.size(); ++s) spans[s].url = address;
      }
      look_ = stack_[i].look;
      stack_.resize(i);
      return true;
    }
    return false;
  }

  // Reads one tag; false when it is not one, so its text stays.
  bool tag(std::string_view body, std::string_view markup, std::size_t after) {
    if (body == "lb") return append('['), true;
    if (body == "rb") return append(']'), true;
    if (!body.empty() && body.front() == '/') {
      const std::string name(body.substr(1));
      if (name == "table") return end_table();
      // Closing a cell only swallows the tag; the next [cell] or the table's end is what moves the
      // text elsewhere.
      if (name == "cell") return in_table();
      return pop(name);
    }
    // Splits at the first '=', so a link target may hold more of them.
    const std::size_t equals = body.find('=');
    const std::string name(body.substr(0, equals));
    const std::string value = equals == std::string_view::npos ? "" : std::string(body.substr(equals + 1));
    if (name == "b" || name == "i" || name == "u" || name == "code" || name == "center") {
      if (equals != std::string_view::npos) return false;
      push(name);
      if (name == "b") look_.bold = true;
      if (name == "i") look_.italic = true;
      if (name == "u") look_.underline = true;
      if (name == "code") look_.mono = true;
      if (name == "center") look_.centred = true;
      return true;
    }
    if (name == "color") {
      // Values are checked before push, so a refused tag leaves no entry on the stack.
      if (!Color::is_hex(value)) return false;
      push(name);
      look_.color = Color::hex(value);
      return true;
    }
    if (name == "font_size") {
      const float size = std::strtof(value.c_str(), nullptr);
      if (size <= 0.0f) return false;
      push(name);
      look_.size = size;
      return true;
    }
    if (name == "url") {
      push(name);
      if (value.empty()) {
        stack_.back().auto_url = true;
        // Marks the spans until the closing tag fills in the address.
        look_.url = OPEN_URL;
      } else {
        look_.url = value;
      }
      return true;
    }
    if (name == "img") return image(value, markup, after);
    if (name == "table") {
      // Read with a bound: no screen shows more columns, and a number from outside text
      // must not decide how much a layout allocates.
      const long asked = std::strtol(value.c_str(), nullptr, 10);
      // Text that is not a number reads as 0 and is refused too. With at least one column, the
      // modulo in plain never divides by zero.
      if (asked <= 0) return false;
      const int columns = static_cast<int>(std::min<long>(asked, RichText::MAX_TABLE_COLUMNS));
      RichBlock table;
      table.kind = RichBlock::Kind::TABLE;
      table.columns = columns;
      blocks_.push_back(std::move(table));
      return true;
    }
    if (name == "cell") {
      if (!in_table()) return false;
      blocks_.back().cells.emplace_back();
      return true;
    }
    return false;
  }

  bool in_table() const { return blocks_.back().kind == RichBlock::Kind::TABLE; }

  bool end_table() {
    if (!in_table()) return false;
    // A fresh text block takes what follows; without it, later text would still land in the
    // table's last cell.
    blocks_.push_back({});
    return true;
  }

  bool image(const std::string& value, std::string_view markup, std::size_t after) {
    const std::size_t end = markup.find("[/img]", after);
    if (end == std::string_view::npos) return false;
    // Starts from the current look, so an image inside [url=target] carries that link.
    RichSpan span = look_;
    span.text.clear();
    span.image = std::string(markup.substr(after, end - after));
    if (!value.empty()) {
      // "64x32" gives width 64 and height 32; "64" leaves the height at 0, and "x32" the width.
      const std::size_t cross = value.find('x');
      span.image_width = std::strtof(value.substr(0, cross).c_str(), nullptr);
      if (cross != std::string::npos) span.image_height = std::strtof(value.substr(cross + 1).c_str(), nullptr);
    }
    target().push_back(std::move(span));
    // Jumps past the six characters of "[/img]", so the path is not read again as text.
    skip_to_ = end + 6;
    return true;
  }

  std::vector<RichBlock> blocks_;
  std::vector<Open> stack_;
  RichSpan look_;
  // Where run resumes after an image; 0 means just behind the tag.
  std::size_t skip_to_ = 0;
};

}  // namespace

std::vector<RichBlock> RichText::parse(std::string_view markup) { return Parser().run(markup); }

std::string RichText::plain(std::string_view markup) {
  std::string text;
  for (const RichBlock& block : parse(markup)) {
    if (block.kind == RichBlock::Kind::TEXT) {
      for (const RichSpan& span : block.spans) text += span.text;
      continue;
    }
    for (std::size_t i = 0; i < block.cells.size(); ++i) {
      for (const RichSpan& span : block.cells[i]) text += span.text;
      // With two columns, cells a, b, c give "a", tab, "b", line break, "c", tab: a short last row
      // ends in a tab.
      text += (i + 1) % static_cast<std::size_t>(block.columns) == 0 ? "\n" : "\t";
    }
  }
  return text;
}

// Works character by character, so the brackets it writes are not escaped again: "[b]" becomes
// "[lb]b[rb]", which parses back to the text "[b]".
std::string RichText::escape(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '[') {
      out += "[lb]";
    } else if (c == ']') {
      out += "[rb]";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace quillon
