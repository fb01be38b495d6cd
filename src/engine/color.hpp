#pragma once
// A colour with straight (not premultiplied) alpha, each channel from 0 to 1.

#include <cstdint>
#include <string>
#include <string_view>

namespace quillon {

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.0f)
      : r(red), g(green), b(blue), a(alpha) {}

  // "e05a4a", "#e05a4a" or with alpha "e05a4a80"; magenta for anything else, so a
  // bad colour is seen rather than hidden.
  static Color hex(std::string_view text);
  // Whether the text is a colour hex() reads.
  static bool is_hex(std::string_view text);
  // 0xe05a4a: the same colour hex() reads from "e05a4a", usable in constants.
  static constexpr Color rgb(std::uint32_t value, float alpha = 1.0f) {
    return {static_cast<float>((value >> 16) & 0xff) / 255.0f, static_cast<float>((value >> 8) & 0xff) / 255.0f,
            static_cast<float>(value & 0xff) / 255.0f, alpha};
  }
  // "e05a4a": the colour's channels in the form rich text's colour tags read.
  std::string to_hex() const;

  constexpr Color with_alpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color faded(float factor) const { return {r, g, b, a * factor}; }
  constexpr Color operator*(const Color& other) const {
    return {r * other.r, g * other.g, b * other.b, a * other.a};
  }
  constexpr bool operator==(const Color&) const = default;

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color transparent() { return {0, 0, 0, 0}; }
  static constexpr Color magenta() { return {1, 0, 1, 1}; }
};

}  // namespace quillon
