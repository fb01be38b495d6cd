/*
 * Matches a word exactly against NAMES, whose order must follow the Crossing enum.
 */
#include "core/rules/crossings.hpp"

namespace quillon {

std::optional<Crossing> Crossings::parse(std::string_view name) {
  for (std::size_t i = 0; i < NAMES.size(); ++i) {
    if (NAMES[i] == name) return static_cast<Crossing>(i);
  }
  return std::nullopt;
}

}  // namespace quillon
