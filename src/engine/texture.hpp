#pragma once
// One image on the GPU (or in the software renderer), owned; its size in pixels.
// A texture that outlives its renderer is not destroyed twice: the renderer took it.

#include <memory>

#include "engine/vec2.hpp"

struct SDL_Texture;
struct SDL_Surface;
struct SDL_Renderer;

namespace quillon {

class Texture {
 public:
  // `opaque`: every pixel is fully opaque, so it can be drawn without blending.
  // `pixels`, owned, is an ARGB8888 copy for drawing into offscreen targets.
  Texture(SDL_Texture* texture, int width, int height, bool opaque = false, SDL_Surface* pixels = nullptr);
  // Makes both from a surface (which stays the caller's); null when that fails.
  static std::unique_ptr<Texture> from_surface(SDL_Renderer* renderer, SDL_Surface* surface);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  SDL_Texture* sdl() const { return texture_; }
  const SDL_Surface* pixels() const { return pixels_; }
  int width() const { return width_; }
  int height() const { return height_; }
  bool is_opaque() const { return opaque_; }
  Vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

 private:
  SDL_Texture* texture_;
  int width_;
  int height_;
  unsigned long long generation_;
  bool opaque_;
  SDL_Surface* pixels_;
};

}  // namespace quillon
