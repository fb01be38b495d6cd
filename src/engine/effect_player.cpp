/*
 * Plays short sounds through a cache of decoded chunks keyed by packaged path. Playing loads on
 * demand, picks a channel from the effect group, sets its volume and starts the chunk. The player
 * owns the cached chunks and frees them when it is destroyed.
 */
#include "engine/effect_player.hpp"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "core/platform/packaged_files.hpp"
#include "engine/app.hpp"

namespace quillon {
namespace {

constexpr int EFFECT_GROUP = 1;

bool audio_up() {
  const App* app = App::current();
  return app != nullptr && app->audio_available();
}

int free_channel() {
  // Grouping again is harmless and spares the player from knowing when the mixer opened.
  Mix_GroupChannels(App::MUSIC_CHANNELS, App::MUSIC_CHANNELS + App::EFFECT_CHANNELS - 1, EFFECT_GROUP);
  const int channel = Mix_GroupAvailable(EFFECT_GROUP);
  return channel >= 0 ? channel : Mix_GroupOldest(EFFECT_GROUP);
}

}  // namespace

EffectPlayer::~EffectPlayer() {
  // Freeing a chunk also halts every channel still playing it.
  for (auto& [path, chunk] : chunks_) {
    if (chunk != nullptr) Mix_FreeChunk(chunk);
  }
}

bool EffectPlayer::load(const std::string& packaged_path) {
  if (!PackagedFiles::exists(packaged_path)) return false;
  // Leaves before the cache is touched, so a silent spell stores no null and the file can still be
  // decoded once audio is up.
  if (!audio_up()) return true;
  const auto found = chunks_.find(packaged_path);
  if (found != chunks_.end()) return found->second != nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV(PackagedFiles::resolve(packaged_path).c_str());
  chunks_[packaged_path] = chunk;
  return chunk != nullptr;
}

void EffectPlayer::play(const std::string& packaged_path, double gain) {
  if (!audio_up() || !load(packaged_path)) return;
  Mix_Chunk* chunk = chunks_[packaged_path];
  const int channel = free_channel();
  if (chunk == nullptr || channel < 0) return;
  const int volume = static_cast<int>(std::lround(std::clamp(gain, 0.0, 1.0) * MIX_MAX_VOLUME));
  // A channel keeps the volume of its previous effect, so it is set before each start; gain 0.5
  // gives 64 of 128.
  Mix_Volume(channel, volume);
  Mix_PlayChannel(channel, chunk, 0);
}

}  // namespace quillon
