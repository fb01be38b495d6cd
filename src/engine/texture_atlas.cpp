/*
 * Packs images into square pages by rows: a page is cut from the top down into shelves, and each
 * shelf keeps a list of its free spans, sorted by x and with touching ones joined. add looks for a
 * place through place_on, opens a page when the existing ones have no room, and has upload copy
 * the pixels there. release returns the span to its shelf and may shrink the used part of the
 * page. used_ counts gutters, so place_on and release must add and subtract the same padded area.
 */
#include "engine/texture_atlas.hpp"

#include <algorithm>
#include <cstdint>

#include <SDL.h>

namespace quillon {
namespace {

constexpr int WHITE_SIDE = 4;
// Shelves are made in steps of this height, so that lines of nearly the same height share them.
constexpr int SHELF_STEP = 8;

int padded(int side) { return side + 2 * TextureAtlas::GUTTER; }

}  // namespace

TextureAtlas::TextureAtlas(SDL_Renderer* renderer) : renderer_(renderer) {}

// SDL frees a renderer's textures along with it, so the atlas has to go before its renderer does.
TextureAtlas::~TextureAtlas() {
  for (Page& page : pages_) {
    if (page.texture != nullptr) SDL_DestroyTexture(page.texture);
  }
}

SDL_Texture* TextureAtlas::page(int index) const {
  if (index < 0 || index >= page_count()) return nullptr;
  return pages_[static_cast<std::size_t>(index)].texture;
}

Rect TextureAtlas::uv_of(const Place& place) {
  constexpr float SIDE = static_cast<float>(PAGE_SIDE);
  return {static_cast<float>(place.x) / SIDE, static_cast<float>(place.y) / SIDE,
          static_cast<float>(place.width) / SIDE, static_cast<float>(place.height) / SIDE};
}

Vec2 TextureAtlas::white_uv() {
  // The white square is the first thing on every page, at its top-left corner.
  const float centre = static_cast<float>(GUTTER) + WHITE_SIDE * 0.5f;
  // The middle of the square: a gutter of 2 plus half of 4 gives pixel 4, so both coordinates are
  // 4 / 2048, about 0.002, and filtering there blends white with white.
  return {centre / PAGE_SIDE, centre / PAGE_SIDE};
}

SDL_Texture* TextureAtlas::fill_page() {
  if (pages_.empty() && !add_page()) return nullptr;
  return pages_.front().texture;
}

bool TextureAtlas::add_page() {
  if (renderer_ == nullptr || page_count() >= MAX_PAGES) return false;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, PAGE_SIDE, PAGE_SIDE);
  if (texture == nullptr) return false;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // The page has to be in pages_ before place_on and upload run, as both reach it by index.
  // Placing the white square while the page has no shelves puts it at x 2, y 2, where white_uv
  // expects it.
  pages_.push_back({texture, {}, 0});
  SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, WHITE_SIDE, WHITE_SIDE, 32, SDL_PIXELFORMAT_ARGB8888);
  if (white == nullptr) return true;
  SDL_FillRect(white, nullptr, 0xFFFFFFFFu);
  if (const auto place = place_on(page_count() - 1, WHITE_SIDE, WHITE_SIDE)) upload(*place, white);
  SDL_FreeSurface(white);
  return true;
}

std::optional<TextureAtlas::Place> TextureAtlas::place_on(int index, int width, int height) {
  Page& page = pages_[static_cast<std::size_t>(index)];
  const int need_w = padded(width);
  const int need_h = padded(height);
  auto take = [&](Shelf& shelf, std::size_t span) {
    Span& room = shelf.free[span];
    Place place{index, room.x + GUTTER, shelf.y + GUTTER, width, height};
    room.x += need_w;
    room.width -= need_w;
    if (room.width == 0) shelf.free.erase(shelf.free.begin() + static_cast<std::ptrdiff_t>(span));
    used_ += static_cast<long long>(need_w) * need_h;
    return place;
  };
  // A shelf not much taller than the image, so that little height is wasted.
  for (Shelf& shelf : page.shelves) {
    // An image 20 high needs 24 with its gutters and accepts shelves 24 to 32 high; one 96 high
    // needs 100 and accepts up to 125.
    if (shelf.height < need_h || shelf.height > need_h + std::max(SHELF_STEP, need_h / 4)) continue;
    for (std::size_t i = 0; i < shelf.free.size(); ++i) {
      if (shelf.free[i].width >= need_w) return take(shelf, i);
    }
  }
  // Rounded up to a multiple of 8: a need of 25 gives a shelf of 32, while 24 stays 24.
  const int shelf_height = (need_h + SHELF_STEP - 1) / SHELF_STEP * SHELF_STEP;
  if (need_w > PAGE_SIDE || page.next_y + shelf_height > PAGE_SIDE) return std::nullopt;
  page.shelves.push_back({page.next_y, shelf_height, {Span{0, PAGE_SIDE}}});
  page.next_y += shelf_height;
  return take(page.shelves.back(), 0);
}

std::optional<TextureAtlas::Place> TextureAtlas::add(const SDL_Surface* pixels) {
  if (pixels == nullptr || pixels->format->format != SDL_PIXELFORMAT_ARGB8888) return std::nullopt;
  if (pixels->w <= 0 || pixels->h <= 0 || pixels->w > MAX_SIDE || pixels->h > MAX_SIDE) return std::nullopt;
  std::optional<Place> place;
  for (int i = 0; i < page_count() && !place; ++i) place = place_on(i, pixels->w, pixels->h);
  // The largest image admitted takes 516 pixels each way with its gutters, so a fresh page has
  // room for it below the shelf of the white square.
  if (!place && add_page()) place = place_on(page_count() - 1, pixels->w, pixels->h);
  if (place) upload(*place, pixels);
  return place;
}

void TextureAtlas::upload(const Place& place, const SDL_Surface* pixels) {
  // The image with its edges repeated into the gutter, sent in one piece.
  const int w = padded(place.width);
  const int h = padded(place.height);
  std::vector<std::uint32_t> block(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    // For an image 20 high, y runs from 0 to 23: 0 to 2 read row 0, and 21 to 23 read row 19.
    // Columns repeat the same way.
    const int sy = std::clamp(y - GUTTER, 0, place.height - 1);
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(pixels->pixels) +
                                                             static_cast<std::ptrdiff_t>(sy) * pixels->pitch);
    for (int x = 0; x < w; ++x) {
      block[static_cast<std::size_t>(y) * w + x] = row[std::clamp(x - GUTTER, 0, place.width - 1)];
    }
  }
  const SDL_Rect area{place.x - GUTTER, place.y - GUTTER, w, h};
  SDL_UpdateTexture(page(place.page), &area, block.data(), w * 4);
}

void TextureAtlas::release(const Place& place) {
  if (place.page < 0 || place.page >= page_count()) return;
  Page& page = pages_[static_cast<std::size_t>(place.page)];
  const int top = place.y - GUTTER;
  const auto shelf = std::find_if(page.shelves.begin(), page.shelves.end(),
                                  [top](const Shelf& s) { return s.y == top; });
  if (shelf == page.shelves.end()) return;
  const Span freed{place.x - GUTTER, padded(place.width)};
  used_ -= static_cast<long long>(freed.width) * padded(place.height);
  auto& free = shelf->free;
  auto at = std::lower_bound(free.begin(), free.end(), freed.x, [](const Span& s, int x) { return s.x < x; });
  // Kept in x order, so that only the two neighbours can touch the new span. With room free from
  // 104 to 2048, giving back a piece at 0 of width 104 leaves one span of 2048, and the shelf
  // counts as empty.
  at = free.insert(at, freed);
  // Joined with the room on either side.
  if (at + 1 != free.end() && at->x + at->width == (at + 1)->x) {
    at->width += (at + 1)->width;
    free.erase(at + 1);
  }
  if (at != free.begin() && (at - 1)->x + (at - 1)->width == at->x) {
    (at - 1)->width += at->width;
    free.erase(at);
  }
  // Empty shelves at the bottom of the page give their height back.
  while (!page.shelves.empty()) {
    // An empty shelf with others below it stays, since their tops are fixed; it goes once those
    // below are gone.
    const Shelf& last = page.shelves.back();
    if (last.free.size() != 1 || last.free.front().width != PAGE_SIDE) break;
    page.next_y = last.y;
    page.shelves.pop_back();
  }
}

}  // namespace quillon
