/*
 * Turns a named effect into a sound. play hands the request to the existing service, and start
 * checks mute, volume and the repeat gap before passing a file and gain to the output player.
 * Entering the tree connects button presses to the tap sound and loads the files; leaving it drops
 * that connection.
 */
#include "audio/sound_effects.hpp"

#include "core/base/format.hpp"
#include "core/base/log.hpp"
#include "core/settings/user_prefs.hpp"
#include "engine/app.hpp"
#include "engine/app_service.hpp"
#include "engine/button.hpp"
#include "engine/effect_player.hpp"
#include "engine/scene_tree.hpp"

namespace quillon {

SoundEffects* SoundEffects::instance() { return AppService::instance<SoundEffects>(); }

void SoundEffects::play(SoundEffect effect) {
  if (SoundEffects* effects = AppService::existing<SoundEffects>()) effects->start(effect);
}

void SoundEffects::play_hit(Combat::Hit hit) {
  switch (hit) {
    case Combat::Hit::SHIELD: play(SoundEffect::SHIELD_LOST); break;
    case Combat::Hit::HEALTH: play(SoundEffect::HIT); break;
    case Combat::Hit::FATAL: play(SoundEffect::KNOCK_OUT); break;
    case Combat::Hit::NONE: break;
  }
}

double SoundEffects::volume() { return UserPrefs::effects_volume(); }
void SoundEffects::set_volume(double value) { UserPrefs::set_effects_volume(value); }
bool SoundEffects::muted() { return UserPrefs::music_muted(); }

SoundEffects::SoundEffects() : Node("SoundEffects"), output_(std::make_unique<EffectPlayer>()) {
  set_mouse_filter(MouseFilter::IGNORE);
}

SoundEffects::~SoundEffects() = default;

void SoundEffects::set_output(std::unique_ptr<EffectPlayer> output) {
  output_ = std::move(output);
  // The replacement player has been given no files yet, so they are loaded again: now if the node
  // is in the tree, otherwise when it enters.
  loaded_ = false;
  if (is_inside_tree()) entered_tree();
}

void SoundEffects::entered_tree() {
  taps_ = tree()->button_pressed.connect_scoped([this](Button&) { start(SoundEffect::TAP); });
  // The tap connection above is renewed on each entry, while the files are loaded once per output
  // player.
  if (loaded_) return;
  loaded_ = true;
  // Decoded now rather than on the first press, which would otherwise wait for it.
  for (const char* path : FILES) {
    if (!output_->load(path)) Log::warn(format("No sound found for %s", path));
  }
}

void SoundEffects::exiting_tree() { taps_.reset(); }

double SoundEffects::now() const {
  const SceneTree* running = tree();
  if (running == nullptr && App::current() != nullptr) running = &App::current()->tree();
  return running != nullptr ? running->time() : 0.0;
}

void SoundEffects::start(SoundEffect effect) {
  const double gain = muted() ? 0.0 : volume();
  // Tested before the times are recorded, so a silenced request does not hold back a later audible
  // one.
  if (gain <= 0.001) return;
#ifdef __EMSCRIPTEN__
  // A browser keeps the page silent until the player first touches it.
  if (App::current() == nullptr || !App::current()->touched()) return;
#endif
  const auto index = static_cast<std::size_t>(effect);
  const double at = now();
  // started_ marks a real start, since last_started_ begins at 0 and a first request at 0.02 s
  // would otherwise look like a repeat. Dropped requests leave the time alone: of requests at
  // 1.00, 1.03 and 1.05 s, the first and third sound.
  if (started_[index] && at - last_started_[index] < REPEAT_GAP) return;
  started_[index] = true;
  last_started_[index] = at;
  output_->play(FILES[index], gain);
}

}  // namespace quillon
