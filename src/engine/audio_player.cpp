/*
 * Loops one track per player, through an SDL_mixer channel claimed at construction or, in the
 * Emscripten build, through a web track. The load step must succeed before play has any effect,
 * and it leaves starting to the caller. Playing state and level are kept here even when no device
 * is up, so each mixer call is guarded by a check of the current application.
 */
#include "engine/audio_player.hpp"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "core/platform/packaged_files.hpp"
#include "engine/app.hpp"

#ifdef __EMSCRIPTEN__
#include "engine/web/web_audio_track.hpp"
#endif

namespace quillon {
namespace {

bool audio_up() {
  const App* app = App::current();
  return app != nullptr && app->audio_available();
}

// Each player keeps a channel of its own, so two tracks can cross-fade.
int claim_channel() {
  // Hands out channels round robin: after 7 comes 0 again, so a ninth player shares the first
  // one's channel.
  static int next = 0;
  const int channel = next;
  next = (next + 1) % App::MUSIC_CHANNELS;
  return channel;
}

}  // namespace

AudioPlayer::AudioPlayer(std::string name) : Node(std::move(name)), channel_(claim_channel()) {
  set_mouse_filter(MouseFilter::IGNORE);
}

void AudioPlayer::WebTrackDeleter::operator()(WebAudioTrack* track) const {
#ifdef __EMSCRIPTEN__
  delete track;
#else
  (void)track;
#endif
}

AudioPlayer::~AudioPlayer() {
  if (chunk_ != nullptr) {
    if (audio_up()) Mix_HaltChannel(channel_);
    Mix_FreeChunk(chunk_);
  }
}

bool AudioPlayer::load(const std::string& packaged_path) {
  if (!PackagedFiles::exists(packaged_path)) return false;
#ifdef __EMSCRIPTEN__
  // Streamed by the browser, which decodes it as it plays.
  if (!web_) web_.reset(new WebAudioTrack());
  web_->open(packaged_path);
  has_track_ = true;
  path_ = packaged_path;
  apply_volume();
  return true;
#endif
  if (audio_up()) {
    // Decoded before the old chunk is freed, so a failed load leaves the previous track in place.
    Mix_Chunk* chunk = Mix_LoadWAV(PackagedFiles::resolve(packaged_path).c_str());
    if (chunk == nullptr) return false;
    if (chunk_ != nullptr) Mix_FreeChunk(chunk_);
    chunk_ = chunk;
  }
  has_track_ = true;
  path_ = packaged_path;
  return true;
}

void AudioPlayer::play() {
  if (!has_track_) return;
  playing_ = true;
#ifdef __EMSCRIPTEN__
  if (web_) {
    web_->play();
    return;
  }
#endif
  if (chunk_ != nullptr && audio_up()) {
    apply_volume();
    // The -1 repeats the chunk without end.
    Mix_PlayChannel(channel_, chunk_, -1);
  }
}

void AudioPlayer::stop() {
  playing_ = false;
#ifdef __EMSCRIPTEN__
  if (web_) web_->stop();
#endif
  if (chunk_ != nullptr && audio_up()) Mix_HaltChannel(channel_);
}

void AudioPlayer::set_level_db(double level) {
  level_db_ = level;
  apply_volume();
}

void AudioPlayer::apply_volume() {
  // Decibels to linear gain: 0 dB gives 1 and full volume 128, -20 dB gives 0.1 and volume 13.
  // Levels above 0 dB are clamped to full by the mixer path.
  const double gain = std::pow(10.0, level_db_ / 20.0);
#ifdef __EMSCRIPTEN__
  if (web_) web_->set_gain(gain);
#endif
  if (!audio_up()) return;
  Mix_Volume(channel_, std::clamp(static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME));
}

}  // namespace quillon
