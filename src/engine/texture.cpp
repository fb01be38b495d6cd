#include "engine/texture.hpp"

#include <SDL.h>

#include "engine/texture_cache.hpp"

namespace quillon {

Texture::Texture(SDL_Texture* texture, int width, int height)
    : texture_(texture), width_(width), height_(height),
      generation_(TextureCache::shared().generation()) {}

Texture::~Texture() {
  if (texture_ != nullptr && generation_ == TextureCache::shared().generation()) {
    SDL_DestroyTexture(texture_);
  }
}

}  // namespace quillon
