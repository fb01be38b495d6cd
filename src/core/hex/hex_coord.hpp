#pragma once
// An axial hex coordinate (q, r): a value type, ordered on q then r, usable as a map key.

#include <compare>
#include <cstddef>
#include <functional>
#include <string>

namespace quillon {

struct HexCoord {
  int q = 0;
  int r = 0;

  constexpr auto operator<=>(const HexCoord&) const = default;
  constexpr HexCoord operator+(HexCoord other) const { return {q + other.q, r + other.r}; }
  constexpr HexCoord operator-(HexCoord other) const { return {q - other.q, r - other.r}; }
  constexpr HexCoord operator*(int factor) const { return {q * factor, r * factor}; }

  // The log form: "(3, -2)".
  std::string to_string() const;
};

// Stands for no tile at all; lies far outside every board.
inline constexpr HexCoord NOWHERE{9999, 9999};

struct HexCoordHash {
  std::size_t operator()(HexCoord coord) const noexcept {
    return std::hash<long long>{}((static_cast<long long>(coord.q) << 32) ^
                                  static_cast<unsigned int>(coord.r));
  }
};

}  // namespace quillon
