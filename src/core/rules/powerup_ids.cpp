/*
 * Matches an id exactly against NAMES, whose order must follow the PowerupId enum.
 */
#include "core/rules/powerup_ids.hpp"

namespace quillon {

std::optional<PowerupId> PowerupIds::parse(std::string_view id) {
  for (std::size_t i = 0; i < NAMES.size(); ++i) {
    if (NAMES[i] == id) return static_cast<PowerupId>(i);
  }
  return std::nullopt;
}

}  // namespace quillon
