#include "core/rules/landmarks.hpp"

namespace quillon {

std::optional<Landmark> Landmarks::parse(std::string_view name) {
  for (std::size_t i = 0; i < NAMES.size(); ++i) {
    if (NAMES[i] == name) return static_cast<Landmark>(i);
  }
  return std::nullopt;
}

}  // namespace quillon
