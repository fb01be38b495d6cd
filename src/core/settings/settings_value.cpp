/*
 * Converts typed settings values to their written text and back. Writing runs from to_literal
 * through append_literal, which calls itself for list items; reading runs from parse_literal into
 * LiteralReader, which moves one cursor forward through the text. The two halves must stay in
 * step: an escape or number form that the writer produces has to be one the reader accepts. Reals
 * pass through shortest_real and read_real, each with two versions chosen by what the standard
 * library offers. The accessors convert the held value or answer with a fallback.
 */
#include "core/settings/settings_value.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#ifndef __cpp_lib_to_chars
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#endif

namespace quillon {

namespace {

#ifdef __cpp_lib_to_chars
std::string shortest_real(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

bool read_real(const char* first, const char* last, double& value) {
  const auto result = std::from_chars(first, last, value);
  // from_chars stops at the first character it cannot use without calling that an error: "1.2.3"
  // gives 1.2, and only the pointer shows that text was left over.
  return result.ec == std::errc() && result.ptr == last;
}
#else
// A standard library without floating-point charconv (the web build's): the fewest
// digits that read back to the same double, and a reader as strict as from_chars.
std::string shortest_real(double value) {
  char buffer[64];
  // Seventeen digits identify any double, so the last round fits at the latest. 0.25 takes two
  // rounds: "0.2" reads back as another number, "0.25" matches.
  for (int digits = 1; digits <= std::numeric_limits<double>::max_digits10; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    if (std::strtod(buffer, nullptr) == value) break;
  }
  return buffer;
}

// strtod alone would also take leading blanks, hexadecimal, "inf" and "nan", so the characters are
// checked first. The text is copied because strtod needs a terminating zero.
bool read_real(const char* first, const char* last, double& value) {
  for (const char* c = first; c != last; ++c) {
    if (!((*c >= '0' && *c <= '9') || *c == '.' || *c == 'e' || *c == 'E' || *c == '+' || *c == '-')) return false;
  }
  const std::string text(first, last);
  char* end = nullptr;
  // strtod leaves errno alone on success, so an old ERANGE would be taken for this call's.
  errno = 0;
  value = std::strtod(text.c_str(), &end);
  // Like from_chars, a value too small for a double is out of range; a subnormal one is not.
  if (errno == ERANGE && (std::isinf(value) || value == 0.0)) return false;
  return end == text.c_str() + text.size();
}
#endif

void append_escaped(std::string& out, const std::string& text) {
  static constexpr char HEX[] = "0123456789abcdef";
  out.push_back('"');
  for (const char c : text) {
    // Where char is signed, a UTF-8 byte such as 0xc3 is negative and would pass the "< 0x20" test
    // below; as an unsigned byte it is copied unchanged.
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (byte < 0x20 || byte == 0x7f) {
          out += "\\u00";
          out.push_back(HEX[byte >> 4]);
          out.push_back(HEX[byte & 0xf]);
        } else {
          out.push_back(c);
        }
    }
  }
  out.push_back('"');
}

// The reader passes at most four hex digits and no surrogates, so three bytes are enough. 0xe9
// becomes 0xc3 0xa9: 0xe9 >> 6 is 3 and its low six bits are 0x29.
void append_utf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xc0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3f)));
  } else {
    out.push_back(static_cast<char>(0xe0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3f)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3f)));
  }
}

// Shortest text that reads back to the same double, always with a decimal point so
// that it reads back as a real and not as a whole number.
std::string real_literal(double value) {
  std::string text = shortest_real(value);
  if (text.find('.') == std::string::npos) {
    // The ".0" has to go before an exponent: "1e+20" becomes "1.0e+20", while "5" becomes "5.0".
    const auto exponent = text.find('e');
    text.insert(exponent == std::string::npos ? text.size() : exponent, ".0");
  }
  return text;
}

// When this returns false, out may already hold part of a list: 1 followed by a NaN leaves "[1, "
// behind. The caller has to throw the text away, as to_literal does.
bool append_literal(std::string& out, const SettingsValue& value) {
  switch (value.type()) {
    case SettingsValue::Type::INTEGER:
      out += std::to_string(value.as_integer());
      return true;
    case SettingsValue::Type::REAL:
      if (!std::isfinite(value.as_real())) return false;
      out += real_literal(value.as_real());
      return true;
    case SettingsValue::Type::BOOLEAN:
      out += value.as_bool() ? "true" : "false";
      return true;
    case SettingsValue::Type::STRING:
      append_escaped(out, value.as_string());
      return true;
    case SettingsValue::Type::LIST: {
      out.push_back('[');
      bool first = true;
      for (const auto& item : value.as_list()) {
        if (!first) out += ", ";
        first = false;
        if (!append_literal(out, item)) return false;
      }
      out.push_back(']');
      return true;
    }
  }
  return false;
}

// Each read method starts with pos_ on the first character of its literal and, on success, leaves
// it just past the last. After a failure pos_ stays where reading stopped, so a reader serves for
// one text only. It holds a view, so the text must outlive it.
class LiteralReader {
 public:
  explicit LiteralReader(std::string_view text) : text_(text) {}

  std::optional<SettingsValue> read_whole() {
    auto value = read_value(0);
    // Blanks are skipped only inside lists, so "5 " is refused here for its trailing blank.
    if (!value || pos_ != text_.size()) return std::nullopt;
    return value;
  }

 private:
  // Lists inside lists are fine; a file that nests without end is not a settings file.
  static constexpr int MAX_DEPTH = 32;

  bool at_end() const { return pos_ >= text_.size(); }
  char peek() const { return text_[pos_]; }

  void skip_blanks() {
    while (!at_end() && (peek() == ' ' || peek() == '\t')) ++pos_;
  }

  std::optional<SettingsValue> read_value(int depth) {
    if (at_end()) return std::nullopt;
    const char c = peek();
    if (c == '"') return read_string();
    if (c == '[') return read_list(depth);
    // Only the prefix is compared. "truex" yields true with the cursor on the x, which read_whole
    // or read_list then refuses as leftover text.
    if (text_.substr(pos_, 4) == "true") {
      pos_ += 4;
      return SettingsValue(true);
    }
    if (text_.substr(pos_, 5) == "false") {
      pos_ += 5;
      return SettingsValue(false);
    }
    return read_number();
  }

  std::optional<SettingsValue> read_string() {
    ++pos_;
    std::string out;
    while (!at_end()) {
      const char c = text_[pos_++];
      if (c == '"') return SettingsValue(std::move(out));
      if (c == '\n' || c == '\r') return std::nullopt;
      if (c != '\\') {
        out.push_back(c);
        continue;
      }
      if (at_end()) return std::nullopt;
      const char escape = text_[pos_++];
      switch (escape) {
        case '"':
          out.push_back('"');
          break;
        case '\\':
          out.push_back('\\');
          break;
        case 'n':
          out.push_back('\n');
          break;
        case 'r':
          out.push_back('\r');
          break;
        case 't':
          out.push_back('\t');
          break;
        case 'u': {
          // pos_ is never past the end here, so the unsigned subtraction cannot wrap.
          if (text_.size() - pos_ < 4) return std::nullopt;
          std::uint32_t code = 0;
          const auto hex = text_.substr(pos_, 4);
          const auto result = std::from_chars(hex.data(), hex.data() + 4, code, 16);
          if (result.ec != std::errc() || result.ptr != hex.data() + 4) return std::nullopt;
          // Lone surrogates are not characters; writing them would make invalid UTF-8.
          if (code >= 0xd800 && code <= 0xdfff) return std::nullopt;
          pos_ += 4;
          append_utf8(out, code);
          break;
        }
        default:
          return std::nullopt;
      }
    }
    return std::nullopt;
  }

  std::optional<SettingsValue> read_list(int depth) {
    // The outermost list has depth 0, so 32 nested lists are read and a 33rd is refused. This
    // bounds the recursion, whatever the text holds.
    if (depth >= MAX_DEPTH) return std::nullopt;
    ++pos_;
    SettingsValue::List items;
    skip_blanks();
    // A closing bracket is accepted in place of an item only here, so "[]" is an empty list but
    // "[1, ]" fails when read_value meets the bracket.
    if (!at_end() && peek() == ']') {
      ++pos_;
      return SettingsValue(std::move(items));
    }
    while (true) {
      skip_blanks();
      auto item = read_value(depth + 1);
      if (!item) return std::nullopt;
      items.push_back(std::move(*item));
      skip_blanks();
      if (at_end()) return std::nullopt;
      const char c = text_[pos_++];
      if (c == ']') return SettingsValue(std::move(items));
      if (c != ',') return std::nullopt;
    }
  }

  std::optional<SettingsValue> read_number() {
    const std::size_t start = pos_;
    bool real = false;
    while (!at_end()) {
      const char c = peek();
      // A point or an exponent alone decides the type: "1e3" is the real 1000.0, "1000" a whole
      // number.
      if (c == '.' || c == 'e' || c == 'E') {
        real = true;
      } else if (!(c == '-' || c == '+' || (c >= '0' && c <= '9'))) {
        break;
      }
      ++pos_;
    }
    std::string_view token = text_.substr(start, pos_ - start);
    if (token.empty()) return std::nullopt;
    // from_chars takes no leading plus; a written file never has one, a hand-edited one may.
    if (token.front() == '+') token.remove_prefix(1);
    if (token.empty() || token.front() == '+') return std::nullopt;
    const char* first = token.data();
    const char* last = token.data() + token.size();
    // A digit or a point must follow the optional minus, which refuses "-" and "e5" but lets ".5"
    // through.
    const std::size_t digits_from = token.front() == '-' ? 1 : 0;
    if (digits_from >= token.size()) return std::nullopt;
    const char lead = token[digits_from];
    if (!(lead >= '0' && lead <= '9') && lead != '.') return std::nullopt;
    if (real) {
      double value = 0.0;
      if (!read_real(first, last, value) || !std::isfinite(value)) return std::nullopt;
      return SettingsValue(value);
    }
    std::int64_t value = 0;
    const auto result = std::from_chars(first, last, value);
    // A whole number too big for 64 bits is refused rather than turned into a real, and so is a
    // token with a sign in the middle, such as "1-2".
    if (result.ec != std::errc() || result.ptr != last) return std::nullopt;
    return SettingsValue(static_cast<long long>(value));
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

SettingsValue SettingsValue::string_list(const std::vector<std::string>& items) {
  List list;
  list.reserve(items.size());
  for (const auto& item : items) list.emplace_back(item);
  return SettingsValue(std::move(list));
}

std::int64_t SettingsValue::as_integer(std::int64_t fallback) const {
  if (const auto* value = std::get_if<std::int64_t>(&data_)) return *value;
  if (const auto* value = std::get_if<double>(&data_)) {
    // NaN must go first: it compares false with both limits and would reach the cast.
    if (std::isnan(*value)) return fallback;
    // Casting a double outside the 64-bit range is undefined. The limit lies a little below 2^63
    // (about 9.223e18), so whatever passes both tests fits.
    constexpr double LIMIT = 9.2e18;
    if (*value >= LIMIT) return std::numeric_limits<std::int64_t>::max();
    if (*value <= -LIMIT) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(*value);
  }
  return fallback;
}

double SettingsValue::as_real(double fallback) const {
  if (const auto* value = std::get_if<double>(&data_)) return *value;
  if (const auto* value = std::get_if<std::int64_t>(&data_)) return static_cast<double>(*value);
  return fallback;
}

bool SettingsValue::as_bool(bool fallback) const {
  if (const auto* value = std::get_if<bool>(&data_)) return *value;
  return fallback;
}

std::string SettingsValue::as_string(const std::string& fallback) const {
  if (const auto* value = std::get_if<std::string>(&data_)) return *value;
  return fallback;
}

// The result refers into this value and lasts only while the value lives unchanged. The shared
// empty list is static so that a reference to it stays valid.
const SettingsValue::List& SettingsValue::as_list() const {
  static const List EMPTY;
  if (const auto* value = std::get_if<List>(&data_)) return *value;
  return EMPTY;
}

std::vector<std::string> SettingsValue::as_string_list() const {
  std::vector<std::string> items;
  for (const auto& item : as_list()) {
    if (item.is_string()) items.push_back(item.as_string());
  }
  return items;
}

// Has to agree with append_literal on what can be written, at every level of nesting.
bool SettingsValue::is_writable() const {
  if (is_real()) return std::isfinite(as_real());
  if (is_list()) {
    for (const auto& item : as_list()) {
      if (!item.is_writable()) return false;
    }
  }
  return true;
}

std::string SettingsValue::to_literal() const {
  std::string out;
  // Empty text can stand for failure because no literal is empty: even an empty string is written
  // as two quotes.
  if (!append_literal(out, *this)) return {};
  return out;
}

std::optional<SettingsValue> SettingsValue::parse_literal(std::string_view text) {
  return LiteralReader(text).read_whole();
}

}  // namespace quillon
