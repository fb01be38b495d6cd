#include "engine/texture_cache.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "core/base/format.hpp"
#include "core/base/log.hpp"
#include "core/platform/packaged_files.hpp"

namespace quillon {

TextureCache& TextureCache::shared() {
  static TextureCache instance;
  return instance;
}

std::shared_ptr<Texture> TextureCache::get(const std::string& packaged_path) {
  if (renderer_ == nullptr) return nullptr;
  if (auto found = entries_.find(packaged_path); found != entries_.end()) return found->second;
  ++lookups_;
  std::shared_ptr<Texture> texture;
  if (!PackagedFiles::exists(packaged_path)) {
    Log::warn(format("Missing image %s", packaged_path.c_str()));
  } else if (SDL_Surface* loaded = IMG_Load(PackagedFiles::resolve(packaged_path).c_str())) {
    texture = Texture::from_surface(renderer_, loaded, atlas_.get());
    SDL_FreeSurface(loaded);
    if (!texture) Log::warn(format("Cannot load image %s: %s", packaged_path.c_str(), SDL_GetError()));
  } else {
    Log::warn(format("Cannot load image %s: %s", packaged_path.c_str(), IMG_GetError()));
  }
  entries_.emplace(packaged_path, texture);
  return texture;
}

bool TextureCache::is_cached(const std::string& packaged_path) const {
  return entries_.count(packaged_path) != 0;
}

void TextureCache::attach_renderer(SDL_Renderer* renderer, bool packed) {
  entries_.clear();
  ++generation_;
  atlas_.reset();
  renderer_ = renderer;
  if (packed && renderer != nullptr) atlas_ = std::make_unique<TextureAtlas>(renderer);
}

void TextureCache::detach_renderer(SDL_Renderer* renderer) {
  if (renderer_ != renderer) return;
  // Textures still held elsewhere see the new generation and leave the atlas alone.
  entries_.clear();
  renderer_ = nullptr;
  ++generation_;
  atlas_.reset();
}

}  // namespace quillon
