#include "core/base/format.hpp"

#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace quillon {

namespace {

// The rules' templates use only %s, %d, %.*s and %%; those are written here directly,
// which a fight writing a score of lines notices. Anything else is left to vsnprintf.
// False, with `text` in an unspecified state, when the pattern needs vsnprintf.
bool format_simply(std::string& text, const char* pattern, va_list args) {
  for (const char* at = pattern; *at != '\0';) {
    const char* percent = std::strchr(at, '%');
    if (percent == nullptr) {
      text.append(at);
      break;
    }
    text.append(at, static_cast<std::size_t>(percent - at));
    const char spec = percent[1];
    if (spec == 's') {
      const char* value = va_arg(args, const char*);
      if (value == nullptr) return false;
      text.append(value);
      at = percent + 2;
    } else if (spec == 'd') {
      char digits[16];
      const auto written = std::to_chars(digits, digits + sizeof digits, va_arg(args, int));
      text.append(digits, written.ptr);
      at = percent + 2;
    } else if (spec == '%') {
      text.push_back('%');
      at = percent + 2;
    } else if (spec == '.' && percent[2] == '*' && percent[3] == 's') {
      const int length = va_arg(args, int);
      const char* value = va_arg(args, const char*);
      if (length < 0 || value == nullptr) return false;
      text.append(value, strnlen(value, static_cast<std::size_t>(length)));
      at = percent + 4;
    } else {
      return false;
    }
  }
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
    text.clear();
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
