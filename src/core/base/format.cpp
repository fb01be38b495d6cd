#include "core/base/format.hpp"

#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace quillon {

namespace {

// The rules' templates use only %s, %d, %.*s and %%; those are written here directly into
// a buffer on the stack, so a line costs one allocation, which a fight writing a score of
// lines notices. Anything else, or a line too long for the buffer, is left to vsnprintf.
// False when the pattern needs vsnprintf.
class SimpleText {
 public:
  bool append(const char* text, std::size_t length) {
    if (length > sizeof buffer_ - size_) return false;
    std::memcpy(buffer_ + size_, text, length);
    size_ += length;
    return true;
  }
  std::string str() const { return std::string(buffer_, size_); }

 private:
  char buffer_[512];
  std::size_t size_ = 0;
};

bool format_simply(std::string& out, const char* pattern, va_list args) {
  SimpleText text;
  for (const char* at = pattern; *at != '\0';) {
    const char* percent = std::strchr(at, '%');
    if (percent == nullptr) {
      if (!text.append(at, std::strlen(at))) return false;
      break;
    }
    if (!text.append(at, static_cast<std::size_t>(percent - at))) return false;
    const char spec = percent[1];
    bool fits = true;
    if (spec == 's') {
      const char* value = va_arg(args, const char*);
      if (value == nullptr) return false;
      fits = text.append(value, std::strlen(value));
      at = percent + 2;
    } else if (spec == 'd') {
      char digits[16];
      const auto written = std::to_chars(digits, digits + sizeof digits, va_arg(args, int));
      fits = text.append(digits, static_cast<std::size_t>(written.ptr - digits));
      at = percent + 2;
    } else if (spec == '%') {
      fits = text.append("%", 1);
      at = percent + 2;
    } else if (spec == '.' && percent[2] == '*' && percent[3] == 's') {
      const int length = va_arg(args, int);
      const char* value = va_arg(args, const char*);
      if (length < 0 || value == nullptr) return false;
      fits = text.append(value, strnlen(value, static_cast<std::size_t>(length)));
      at = percent + 4;
    } else {
      return false;
    }
    if (!fits) return false;
  }
  out = text.str();
  return true;
}

}  // namespace

std::string format(const char* pattern, ...) {
  va_list args;
  va_start(args, pattern);
  va_list simple;
  va_copy(simple, args);
  std::string text;
  const bool simple_enough = format_simply(text, pattern, simple);
  va_end(simple);
  if (!simple_enough) {
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, pattern, measure);
    va_end(measure);
    if (length > 0) {
      text.resize(static_cast<std::size_t>(length));
      std::vsnprintf(text.data(), text.size() + 1, pattern, args);
    }
  }
  va_end(args);
  return text;
}

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text += separator;
    text += parts[i];
  }
  return text;
}

}  // namespace quillon
