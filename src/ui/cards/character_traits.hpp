#pragma once
// One or two short trait lines for a character's description, as rich text, from its
// roster entry as read: where its affinities make it fast and what it can pass, then its
// passive or the magnet immunity of the rooted signature.

#include <string>

#include "core/rules/character_spec.hpp"

namespace quillon {

class CharacterTraits {
 public:
  static constexpr int MAX_ROWS = 2;

  // Each row as a line break and the row in grey; the empty text for no rows.
  static std::string lines(const CharacterSpec& spec);
  // The terrain row alone, without markup; empty when there is none.
  static std::string terrain_row(const CharacterSpec& spec);
  static std::string special_row(const CharacterSpec& spec);
};

}  // namespace quillon
