#pragma once
// Reads an enum value back from its name, for the enums that list their names in
// declaration order: the data, the log lines and the events keep the names, the rules the
// values, and every such enum reads them the same way.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace quillon {

// The value whose name is `name`, or nothing for a name not in the list.
template <typename Enum, std::size_t N>
constexpr std::optional<Enum> enum_from_name(const std::array<std::string_view, N>& names,
                                             std::string_view name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == name) return static_cast<Enum>(i);
  }
  return std::nullopt;
}

}  // namespace quillon
