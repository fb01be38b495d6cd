#pragma once
// The icons of tile abilities (the ring included), kept for the whole run: each file is looked
// for once and a missing one is remembered, so a board redrawn every frame never searches again.
// Without a renderer nothing loads and nothing is remembered.

#include <memory>
#include <string>

#include "engine/texture.hpp"

namespace quillon {

class AbilityIcons {
 public:
  // "assets/icons/ability_boost.png" for "boost".
  static std::string path_of(const std::string& ability);
  // The icon, or null when its file is missing or does not load.
  static std::shared_ptr<Texture> icon(const std::string& ability);
};

}  // namespace quillon
