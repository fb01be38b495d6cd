#pragma once
// One image on the GPU (or in the software renderer), owned; its size in pixels. The
// image has a texture of its own or a place in a page of the atlas, which it gives
// back when it goes. A texture that outlives its renderer is not destroyed twice: the
// renderer took it.

#include <memory>
#include <optional>

#include "engine/rect.hpp"
#include "engine/texture_atlas.hpp"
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
  // An image in a place of the atlas.
  Texture(TextureAtlas& atlas, const TextureAtlas::Place& place, bool opaque);
  // An image of this size whose pixels are not here yet: it draws nothing until filled.
  static std::unique_ptr<Texture> placeholder(int width, int height);
  // Takes over what `loaded` holds; holders of this texture draw the image from now on.
  void fill_from(std::unique_ptr<Texture> loaded);
  // Makes the texture from a surface (which stays the caller's); null when that fails.
  // With an atlas the image goes into it when it fits there, and no copy of the pixels
  // is kept: only drawing into an offscreen target reads them.
  static std::unique_ptr<Texture> from_surface(SDL_Renderer* renderer, SDL_Surface* surface,
                                               TextureAtlas* atlas = nullptr);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // The texture to draw with: the image's own, or its atlas page.
  SDL_Texture* sdl() const { return texture_; }
  // Where the image lies in sdl(), in texture coordinates: the whole of it, or its place.
  const Rect& uv() const { return uv_; }
  bool in_atlas() const { return place_.has_value(); }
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
  SDL_Surface* pixels_ = nullptr;
  Rect uv_{0.0f, 0.0f, 1.0f, 1.0f};
  TextureAtlas* atlas_ = nullptr;
  std::optional<TextureAtlas::Place> place_;
};

}  // namespace quillon
