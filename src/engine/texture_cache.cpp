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

TextureCache::TextureCache() {
  PackagedFiles::arrived().connect([this](const std::string& path) { arrived(path); });
}

void TextureCache::expect(const std::string& packaged_path, int width, int height) {
  expected_sizes_[packaged_path] = {width, height};
}

void TextureCache::arrived(const std::string& packaged_path) {
  const auto waiting = stand_ins_.find(packaged_path);
  if (waiting == stand_ins_.end()) return;
  // Moved out before the erase, which destroys the map's entry. entries_ shares the same object,
  // so later calls of get return the filled image.
  const std::shared_ptr<Texture> stand_in = std::move(waiting->second);
  stand_ins_.erase(waiting);
  // Whoever holds the stand-in draws the image from now on.
  if (std::unique_ptr<Texture> loaded = load(packaged_path)) stand_in->fill_from(std::move(loaded));
  if (arrival_listener_) arrival_listener_();
}

std::shared_ptr<Texture> TextureCache::get(const std::string& packaged_path) {
  if (renderer_ == nullptr) return nullptr;
  if (auto found = entries_.find(packaged_path); found != entries_.end()) return found->second;
  ++lookups_;
  if (PackagedFiles::is_arriving(packaged_path)) {
    const auto size = expected_sizes_.find(packaged_path);
    std::shared_ptr<Texture> stand_in = size != expected_sizes_.end()
                                            ? Texture::placeholder(size->second.first, size->second.second)
                                            : Texture::placeholder(0, 0);
    entries_.emplace(packaged_path, stand_in);
    stand_ins_.emplace(packaged_path, stand_in);
    PackagedFiles::hurry(packaged_path);
    return stand_in;
  }
  std::shared_ptr<Texture> texture = load(packaged_path);
  // A failed load is stored as null too, which keeps later calls from looking and warning again.
  entries_.emplace(packaged_path, texture);
  return texture;
}

std::unique_ptr<Texture> TextureCache::load(const std::string& packaged_path) {
  std::unique_ptr<Texture> texture;
  if (!PackagedFiles::exists(packaged_path)) {
    Log::warn(format("Missing image %s", packaged_path.c_str()));
  } else if (SDL_Surface* loaded = IMG_Load(PackagedFiles::resolve(packaged_path).c_str())) {
    texture = Texture::from_surface(renderer_, loaded, atlas_.get());
    SDL_FreeSurface(loaded);
    if (!texture) Log::warn(format("Cannot load image %s: %s", packaged_path.c_str(), SDL_GetError()));
  } else {
    Log::warn(format("Cannot load image %s: %s", packaged_path.c_str(), IMG_GetError()));
  }
  return texture;
}

bool TextureCache::is_cached(const std::string& packaged_path) const {
  return entries_.count(packaged_path) != 0;
}

void TextureCache::attach_renderer(SDL_Renderer* renderer, bool packed) {
  // Cleared before the generation rises and the atlas goes: a texture destroyed here still matches
  // the generation and gives its place back to a living atlas.
  entries_.clear();
  stand_ins_.clear();
  ++generation_;
  atlas_.reset();
  renderer_ = renderer;
  if (packed && renderer != nullptr) atlas_ = std::make_unique<TextureAtlas>(renderer);
}

void TextureCache::detach_renderer(SDL_Renderer* renderer) {
  // A renderer that has already been replaced must not empty its successor's cache.
  if (renderer_ != renderer) return;
  // Textures still held elsewhere see the new generation and leave the atlas alone.
  entries_.clear();
  stand_ins_.clear();
  renderer_ = nullptr;
  ++generation_;
  atlas_.reset();
}

}  // namespace quillon
