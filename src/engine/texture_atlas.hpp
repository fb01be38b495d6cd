#pragma once
// Small images and rendered lines of text packed into a few large textures (pages), so
// that drawing them one after another needs no change of texture: a frame of the board
// reaches the renderer in a few batches instead of one per image. Every page keeps a
// white corner through which untextured fills are drawn too. Owns its pages; belongs to
// one renderer and goes with it. A place given out stays the holder's until released.

#include <optional>
#include <vector>

#include "engine/rect.hpp"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace quillon {

class TextureAtlas {
 public:
  static constexpr int PAGE_SIDE = 2048;
  static constexpr int MAX_PAGES = 4;
  // Images with a longer side keep a texture of their own.
  static constexpr int MAX_SIDE = 512;
  // Edge pixels are repeated this far around each image, so that filtering at its edge
  // never reads a neighbour.
  static constexpr int GUTTER = 2;

  struct Place {
    int page = 0;
    int x = 0;  // of the image itself, inside its gutter
    int y = 0;
    int width = 0;
    int height = 0;
  };

  explicit TextureAtlas(SDL_Renderer* renderer);
  ~TextureAtlas();
  TextureAtlas(const TextureAtlas&) = delete;
  TextureAtlas& operator=(const TextureAtlas&) = delete;

  // Copies an ARGB8888 surface into a free place; nothing when it is too large or no
  // page has room.
  std::optional<Place> add(const SDL_Surface* pixels);
  void release(const Place& place);

  SDL_Texture* page(int index) const;
  int page_count() const { return static_cast<int>(pages_.size()); }
  // The place in texture coordinates (0 to 1 across the page).
  static Rect uv_of(const Place& place);
  // A texture coordinate inside the page's white corner.
  static Vec2 white_uv();
  // The page whose white corner untextured fills use when no page is current.
  SDL_Texture* fill_page();
  // Pixels in use on all pages, gutters included; for tests and figures.
  long long used_pixels() const { return used_; }

 private:
  struct Span {
    int x = 0;
    int width = 0;
  };
  struct Shelf {
    int y = 0;
    int height = 0;
    std::vector<Span> free;
  };
  struct Page {
    SDL_Texture* texture = nullptr;
    std::vector<Shelf> shelves;
    int next_y = 0;
  };

  bool add_page();
  std::optional<Place> place_on(int page, int width, int height);
  void upload(const Place& place, const SDL_Surface* pixels);

  SDL_Renderer* renderer_;
  std::vector<Page> pages_;
  long long used_ = 0;
};

}  // namespace quillon
