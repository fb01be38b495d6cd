#pragma once
// Images from packaged PNG files, loaded once per run and shared; a file that is
// missing or does not load is remembered, so its warning is written once. The cache
// belongs to the renderer that is up; without one every image is missing quietly.
// For a renderer on a GPU it also owns the atlas that small images and text share.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/texture.hpp"
#include "engine/texture_atlas.hpp"

struct SDL_Renderer;

namespace quillon {

class TextureCache {
 public:
  static TextureCache& shared();
  TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture of a packaged path ("assets/icons/ui_locked.png"), or null. A file still
  // arriving (PackagedFiles) gives a texture of its size that draws nothing, asks for the
  // file to come first and is filled in when it does.
  std::shared_ptr<Texture> get(const std::string& packaged_path);
  // The size of an image that arrives later, so that its stand-in lays out as it will.
  void expect(const std::string& packaged_path, int width, int height);
  // Called whenever a stand-in is filled in (the application redraws).
  void set_arrival_listener(std::function<void()> listener) { arrival_listener_ = std::move(listener); }
  bool is_cached(const std::string& packaged_path) const;
  // How many files were actually looked for; misses count once.
  int lookups() const { return lookups_; }

  // Set by the renderer when it comes up and goes down; both empty the cache, and
  // anything holding textures checks the generation to know its copies are stale.
  // With `packed`, small images and text are packed into an atlas (a renderer that
  // batches geometry per texture); without, each keeps its own texture and a copy of
  // its pixels (a software target).
  void attach_renderer(SDL_Renderer* renderer, bool packed = false);
  void detach_renderer(SDL_Renderer* renderer);
  SDL_Renderer* renderer() const { return renderer_; }
  std::uint64_t generation() const { return generation_; }
  // Null for a software target.
  TextureAtlas* atlas() const { return atlas_.get(); }

 private:
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<TextureAtlas> atlas_;
  std::unordered_map<std::string, std::shared_ptr<Texture>> entries_;
  // Sizes of images that arrive later, and the stand-ins given out for them.
  std::unordered_map<std::string, std::pair<int, int>> expected_sizes_;
  std::unordered_map<std::string, std::shared_ptr<Texture>> stand_ins_;
  std::function<void()> arrival_listener_;
  void arrived(const std::string& packaged_path);
  std::unique_ptr<Texture> load(const std::string& packaged_path);
  std::uint64_t generation_ = 1;
  int lookups_ = 0;
};

}  // namespace quillon
