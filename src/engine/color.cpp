/*
 * Converts colours to and from hex text. Parsing first checks the length and every digit, so the
 * channels can then be read by position without further tests.
 */
#include "engine/color.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace quillon {
namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string_view digits_of(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  return text;
}

}  // namespace

bool Color::is_hex(std::string_view text) {
  const std::string_view digits = digits_of(text);
  if (digits.size() != 6 && digits.size() != 8) return false;
  for (const char c : digits) {
    if (hex_digit(c) < 0) return false;
  }
  return true;
}

Color Color::hex(std::string_view text) {
  if (!is_hex(text)) return magenta();
  const std::string_view digits = digits_of(text);
  auto channel = [&](std::size_t at) {
    // Two digits make one channel: "80" is 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
    return static_cast<float>(hex_digit(digits[at]) * 16 + hex_digit(digits[at + 1])) / 255.0f;
  };
  return {channel(0), channel(2), channel(4), digits.size() == 8 ? channel(6) : 1.0f};
}

std::string Color::to_hex() const {
  // Clamping keeps each channel within two hex digits, so six digits and the terminator fit the
  // buffer. Alpha is dropped.
  auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  char text[8];
  std::snprintf(text, sizeof text, "%02x%02x%02x", channel(r), channel(g), channel(b));
  return text;
}

}  // namespace quillon
