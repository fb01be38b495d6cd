/*
 * Finds a character's pictures and animation frames among the packaged files and keeps each
 * answer, found or not, until the renderer changes. The public lookups supply a file name or a
 * prefix to image() or frames(), which test for a renderer, then ask the shared cache, and go to
 * the files only on a miss. Both reach the maps through caches(), which empties them first when
 * the texture cache reports a new generation.
 */
#include "ui/cards/character_art.hpp"

#include "core/base/format.hpp"
#include "core/base/log.hpp"
#include "core/platform/packaged_files.hpp"
#include "engine/texture_cache.hpp"

namespace quillon {
namespace {

struct Caches {
  std::uint64_t generation = 0;
  std::map<std::pair<std::string, std::string>, CharacterArt::Image> images;   // (file, id)
  std::map<std::pair<std::string, std::string>, CharacterArt::Frames> frames;  // (id, prefix)
};

// The caches hold textures of one renderer; a new renderer starts them afresh.
Caches& caches() {
  static Caches instance;
  const std::uint64_t generation = TextureCache::shared().generation();
  if (instance.generation != generation) {
    instance.images.clear();
    instance.frames.clear();
    instance.generation = generation;
  }
  return instance;
}

}  // namespace

std::string CharacterArt::path_of(const std::string& id, const std::string& file_name) {
  return std::string(ART_ROOT) + "/" + id + "/" + file_name;
}

CharacterArt::Image CharacterArt::image(const std::string& id, const std::string& file_name) {
  // This test comes before the cache is touched: a null stored now would read later as a missing
  // file.
  if (TextureCache::shared().renderer() == nullptr) return nullptr;
  Caches& cache = caches();
  const auto key = std::make_pair(file_name, id);
  if (auto found = cache.images.find(key); found != cache.images.end()) return found->second;
  Image result;
  const std::string path = path_of(id, file_name);
  if (PackagedFiles::exists(path)) {
    result = TextureCache::shared().get(path);
  } else {
    Log::warn(format("No %s for character '%s'", file_name.c_str(), id.c_str()));
  }
  // A null result is stored too, so a missing file costs one search and one warning per
  // generation.
  cache.images.emplace(key, result);
  return result;
}

CharacterArt::Image CharacterArt::token(const std::string& id) { return image(id, "token.png"); }
CharacterArt::Image CharacterArt::card(const std::string& id) { return image(id, "card.png"); }

CharacterArt::Image CharacterArt::character_card(const std::string& id) {
  // A character without the full picture gets one warning for it, and one more if its plain card
  // is missing as well.
  if (Image full = image(id, "character_card.png")) return full;
  return card(id);
}

CharacterArt::Frames CharacterArt::frames(const std::string& id, const std::string& prefix) {
  if (TextureCache::shared().renderer() == nullptr) return {};
  Caches& cache = caches();
  const auto key = std::make_pair(id, prefix);
  if (auto found = cache.frames.find(key); found != cache.frames.end()) return found->second;
  Frames result;
  // The sequence is the unbroken run from 0: a file after a gap is not part of it.
  for (int n = 0;; ++n) {
    // For the prefix "victory" the names run fx/victory_0.png, fx/victory_1.png and so on.
    const std::string path = path_of(id, format("fx/%s_%d.png", prefix.c_str(), n));
    if (!PackagedFiles::exists(path)) break;
    Image frame = TextureCache::shared().get(path);
    // A file that exists but yields no texture also ends the run, so callers never meet a null
    // frame.
    if (!frame) break;
    result.push_back(std::move(frame));
  }
  if (result.empty()) Log::warn(format("No '%s' animation frames for '%s'", prefix.c_str(), id.c_str()));
  cache.frames.emplace(key, result);
  return result;
}

CharacterArt::Frames CharacterArt::ability_frames(const std::string& id) { return frames(id, "frame"); }
CharacterArt::Frames CharacterArt::victory_frames(const std::string& id) { return frames(id, "victory"); }
CharacterArt::Frames CharacterArt::defeat_frames(const std::string& id) { return frames(id, "defeat"); }

}  // namespace quillon
