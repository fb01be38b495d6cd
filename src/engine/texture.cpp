/*
 * Wraps an SDL texture or an atlas place together with its size, opacity and, where kept, its
 * pixels. from_surface turns a surface into either kind, while placeholder makes an empty one for
 * fill_from to fill later. Each constructor stamps the cache's current generation, and the
 * destructor compares that stamp before it touches the texture or the atlas.
 */
#include "engine/texture.hpp"

#include <SDL.h>

#include "engine/texture_cache.hpp"

namespace quillon {

Texture::Texture(SDL_Texture* texture, int width, int height, bool opaque, SDL_Surface* pixels)
    : texture_(texture), width_(width), height_(height),
      generation_(TextureCache::shared().generation()), opaque_(opaque), pixels_(pixels) {}

Texture::Texture(TextureAtlas& atlas, const TextureAtlas::Place& place, bool opaque)
    : texture_(atlas.page(place.page)), width_(place.width), height_(place.height),
      generation_(TextureCache::shared().generation()), opaque_(opaque), uv_(TextureAtlas::uv_of(place)),
      atlas_(&atlas), place_(place) {}

Texture::~Texture() {
  // Of an older renderer, the texture and the atlas went with it.
  if (generation_ == TextureCache::shared().generation()) {
    // An atlas image only gives its place back: texture_ is then the shared page, and destroying
    // it would take the other images on that page too.
    if (place_) {
      atlas_->release(*place_);
    } else if (texture_ != nullptr) {
      SDL_DestroyTexture(texture_);
    }
  }
  if (pixels_ != nullptr) SDL_FreeSurface(pixels_);
}

std::unique_ptr<Texture> Texture::placeholder(int width, int height) {
  return std::make_unique<Texture>(nullptr, width, height);
}

// Swapping hands the old contents to `loaded`, whose destructor releases them. The generation
// travels with the texture it was stamped for. Null leaves this texture as it was.
void Texture::fill_from(std::unique_ptr<Texture> loaded) {
  if (!loaded) return;
  std::swap(texture_, loaded->texture_);
  std::swap(width_, loaded->width_);
  std::swap(height_, loaded->height_);
  std::swap(generation_, loaded->generation_);
  std::swap(opaque_, loaded->opaque_);
  std::swap(pixels_, loaded->pixels_);
  std::swap(uv_, loaded->uv_);
  std::swap(atlas_, loaded->atlas_);
  std::swap(place_, loaded->place_);
}

std::unique_ptr<Texture> Texture::from_surface(SDL_Renderer* renderer, SDL_Surface* surface, TextureAtlas* atlas) {
  if (renderer == nullptr || surface == nullptr) return nullptr;
  SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (copy == nullptr) return nullptr;
  // The top byte of an ARGB8888 pixel is its alpha; the first one below 0xFF settles the answer
  // and ends both loops.
  bool opaque = true;
  for (int y = 0; y < copy->h && opaque; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(copy->pixels) + y * copy->pitch);
    for (int x = 0; x < copy->w; ++x) {
      if ((row[x] >> 24) != 0xFF) {
        opaque = false;
        break;
      }
    }
  }
  if (atlas != nullptr) {
    // Without a place, as for a side over 512 or when the pages are full, the image falls through
    // to a texture of its own.
    if (const auto place = atlas->add(copy)) {
      SDL_FreeSurface(copy);
      return std::make_unique<Texture>(*atlas, *place, opaque);
    }
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, copy);
  if (texture == nullptr) {
    SDL_FreeSurface(copy);
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  const int width = copy->w;
  const int height = copy->h;
  if (atlas != nullptr) {
    SDL_FreeSurface(copy);
    copy = nullptr;
  }
  return std::make_unique<Texture>(texture, width, height, opaque, copy);
}

}  // namespace quillon
