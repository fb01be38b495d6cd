/*
 * Looks a line of text up by a key built from everything that changes its pixels, and rasterises
 * it only on a miss. Each hit stamps the entry with the current frame, which `end_frame` compares
 * when it sweeps.
 */
#include "engine/text_cache.hpp"

#include <SDL.h>

#include "engine/fonts.hpp"
#include "engine/texture_cache.hpp"

namespace quillon {
namespace {

constexpr std::uint64_t KEEP_FRAMES = 120;

}  // namespace

const Texture* TextCache::get(std::string_view text, FontFace face, int pixel_size, int outline, int fit_width) {
  if (text.empty() || pixel_size <= 0 || renderer_ == nullptr) return nullptr;
  key_.clear();
  // One byte, so the digits after it cannot be misread; the text comes last, so nothing in it can
  // pass for a number.
  key_ += static_cast<char>('0' + static_cast<int>(face));
  key_ += std::to_string(pixel_size);
  key_ += '/';
  key_ += std::to_string(outline);
  key_ += '/';
  key_ += std::to_string(fit_width);
  key_ += '|';
  key_.append(text);
  if (auto found = entries_.find(key_); found != entries_.end()) {
    found->second.last_used = frame_;
    return found->second.texture.get();
  }
  Entry entry;
  entry.last_used = frame_;
  if (SDL_Surface* surface = Fonts::shared().render(text, face, pixel_size, outline, fit_width)) {
    entry.texture = Texture::from_surface(renderer_, surface, TextureCache::shared().atlas());
    SDL_FreeSurface(surface);
  }
  ++rasterised_;
  // A line that failed is remembered too, so it is not retried every frame.
  auto [where, inserted] = entries_.emplace(key_, std::move(entry));
  return where->second.texture.get();
}

void TextCache::end_frame() {
  ++frame_;
  // Sweeps every 60 frames, so a line goes 121 to 180 frames after its last use.
  if (frame_ % 60 != 0) return;
  std::erase_if(entries_, [this](const auto& item) { return frame_ - item.second.last_used > KEEP_FRAMES; });
}

}  // namespace quillon
