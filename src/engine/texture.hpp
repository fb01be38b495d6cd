#pragma once
// One image on the GPU (or in the software renderer), owned; its size in pixels.
// A texture that outlives its renderer is not destroyed twice: the renderer took it.

#include "engine/vec2.hpp"

struct SDL_Texture;

namespace quillon {

class Texture {
 public:
  Texture(SDL_Texture* texture, int width, int height);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  SDL_Texture* sdl() const { return texture_; }
  int width() const { return width_; }
  int height() const { return height_; }
  Vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

 private:
  SDL_Texture* texture_;
  int width_;
  int height_;
  unsigned long long generation_;
};

}  // namespace quillon
