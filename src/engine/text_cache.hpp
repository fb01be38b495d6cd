#pragma once
// Rendered lines of text kept as textures, keyed by text, face, pixel size, outline and
// the width the line must fit in.
// A line is rasterised once and reused every frame it is drawn; lines unused for a
// while are dropped so that changing texts (timers, counters) do not pile up.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/font_face.hpp"
#include "engine/texture.hpp"

struct SDL_Renderer;

namespace quillon {

class TextCache {
 public:
  explicit TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}

  // White text to be tinted when drawn; null for empty text or without fonts. With a
  // `fit_width` above 0, a line that would advance further is narrowed to it.
  const Texture* get(std::string_view text, FontFace face, int pixel_size, int outline, int fit_width = 0);
  // Called once per frame; drops what has not been drawn for a while.
  void end_frame();
  std::size_t size() const { return entries_.size(); }
  // How many lines were rasterised since the cache began.
  std::uint64_t rasterised() const { return rasterised_; }

 private:
  struct Entry {
    std::unique_ptr<Texture> texture;
    std::uint64_t last_used = 0;
  };

  SDL_Renderer* renderer_;
  std::unordered_map<std::string, Entry> entries_;
  std::uint64_t frame_ = 0;
  std::uint64_t rasterised_ = 0;
  std::string key_;
};

}  // namespace quillon
