#include "ui/board/ability_icons.hpp"

#include <cstdint>
#include <unordered_map>

#include "engine/texture_cache.hpp"

namespace quillon {
namespace {

struct Icons {
  std::uint64_t generation = 0;
  std::unordered_map<std::string, std::shared_ptr<Texture>> by_ability;
};

// Textures belong to one renderer; a new renderer starts the cache afresh.
Icons& icons() {
  static Icons instance;
  const std::uint64_t generation = TextureCache::shared().generation();
  if (instance.generation != generation) {
    instance.by_ability.clear();
    instance.generation = generation;
  }
  return instance;
}

}  // namespace

std::string AbilityIcons::path_of(const std::string& ability) {
  return "assets/icons/ability_" + ability + ".png";
}

std::shared_ptr<Texture> AbilityIcons::icon(const std::string& ability) {
  if (TextureCache::shared().renderer() == nullptr) return nullptr;
  Icons& cache = icons();
  if (auto found = cache.by_ability.find(ability); found != cache.by_ability.end()) return found->second;
  // The texture cache warns once about a missing file; null is kept here as well.
  std::shared_ptr<Texture> texture = TextureCache::shared().get(path_of(ability));
  cache.by_ability.emplace(ability, texture);
  return texture;
}

}  // namespace quillon
