/*
 * Gives each track its own player and moves between them by fading levels in decibels. Requests
 * and setters run set_up first, so the preferences are read and the players exist even before the
 * node enters the tree. A request then reaches switch_to, which records the track and fades one
 * player up and the other down. update completes what had to wait: a return to ambient during the
 * battle hold, or a start held back until the first touch in a browser.
 */
#include "audio/audio_director.hpp"

#include <algorithm>
#include <cmath>

#include "core/base/format.hpp"
#include "core/base/log.hpp"
#include "core/settings/user_prefs.hpp"
#include "engine/app.hpp"
#include "engine/app_service.hpp"
#include "engine/audio_player.hpp"

namespace quillon {

AudioDirector* AudioDirector::instance() { return AppService::instance<AudioDirector>(); }

AudioDirector::AudioDirector() : Node("AudioDirector") { set_mouse_filter(MouseFilter::IGNORE); }

void AudioDirector::entered_tree() { set_up(); }

void AudioDirector::set_up() {
  // Runs once, from whichever comes first: entering the tree or a call that needs the players.
  if (set_up_) return;
  set_up_ = true;
  volume_ = UserPrefs::music_volume();
  muted_ = UserPrefs::music_muted();
  ambient_ = &add<AudioPlayer>("AmbientPlayer");
  battle_ = &add<AudioPlayer>("BattlePlayer");
  auto load = [](AudioPlayer& player, const auto& candidates) {
    player.set_level_db(SILENT_DB);
    // The first path that loads wins, so the order of the candidates is their priority.
    for (const char* path : candidates) {
      if (player.load(path)) {
        Log::info(format("%s using %s", player.name().c_str(), path));
        return;
      }
    }
    Log::warn(format("No audio found for %s", player.name().c_str()));
  };
  load(*ambient_, AMBIENT_CANDIDATES);
  load(*battle_, BATTLE_CANDIDATES);
}

AudioPlayer& AudioDirector::ambient_player() {
  set_up();
  return *ambient_;
}

AudioPlayer& AudioDirector::battle_player() {
  set_up();
  return *battle_;
}

double AudioDirector::now() const {
  // The frame clock, to the millisecond.
  const SceneTree* running = tree();
  // Before the node is attached it has no tree of its own, so the application's tree supplies the
  // same clock; with neither, the time is 0.
  if (running == nullptr && App::current() != nullptr) running = &App::current()->tree();
  return running != nullptr ? std::floor(running->time() * 1000.0) / 1000.0 : 0.0;
}

double AudioDirector::target_level(Track track) const {
  // The logarithm of 0 is minus infinity, so the lowest volumes take the silent level instead. At
  // volume 0.7, ambient gets 20 * log10(0.7), about -3.1 dB, and battle about -7.1 dB after its
  // trim.
  if (muted_ || volume_ <= 0.001) return SILENT_DB;
  const double trim = track == Track::BATTLE ? BATTLE_TRIM_DB : AMBIENT_TRIM_DB;
  return 20.0 * std::log10(volume_) + trim;
}

AudioPlayer& AudioDirector::player_for(Track track) { return track == Track::BATTLE ? *battle_ : *ambient_; }

void AudioDirector::play_ambient() {
  set_up();
  pending_return_ = false;
  if (current_ == Track::AMBIENT) return;
  // Battle requested at 10.0 s holds until 17.0 s: a call at 12.0 s only marks the return, and
  // update switches once the hold is over.
  if (current_ == Track::BATTLE && now() - battle_requested_at_ < MIN_BATTLE_SECONDS) {
    pending_return_ = true;
    return;
  }
  switch_to(Track::AMBIENT);
}

void AudioDirector::play_battle() {
  set_up();
  pending_return_ = false;
  // Each request restarts the hold, even when the battle track is already current.
  battle_requested_at_ = now();
  if (current_ != Track::BATTLE) switch_to(Track::BATTLE);
}

void AudioDirector::update(double /*seconds*/) {
  if (waiting_for_touch_ && App::current() != nullptr && App::current()->touched()) {
    waiting_for_touch_ = false;
    // The earlier switch_to only recorded the track, so it is repeated here to start the player.
    switch_to(current_);
  }
  // The battle track's hold is timed here.
  if (pending_return_) request_update();
  if (pending_return_ && current_ == Track::BATTLE && now() - battle_requested_at_ >= MIN_BATTLE_SECONDS) {
    pending_return_ = false;
    switch_to(Track::AMBIENT);
  }
}

void AudioDirector::switch_to(Track track) {
  // Recorded before the touch check, so the latest request made while the page is silent is the
  // one that starts.
  current_ = track;
#ifdef __EMSCRIPTEN__
  // A browser keeps the page silent until the player first touches it: the track starts then.
  if (App::current() != nullptr && !App::current()->touched()) {
    waiting_for_touch_ = true;
    return;
  }
#endif
  AudioPlayer& rising = player_for(track);
  AudioPlayer& falling = player_for(track == Track::BATTLE ? Track::AMBIENT : Track::BATTLE);
  if (rising.has_track()) {
    // A player still fading out keeps playing and turns round from where it is.
    if (!rising.is_playing()) {
      rising.set_level_db(SILENT_DB);
      rising.play();
    }
    fade(rising, target_level(track), false);
  }
  // Reached even when the rising player has no track, so the old music still fades out.
  if (falling.is_playing()) fade(falling, SILENT_DB, true);
}

void AudioDirector::stop_fade(AudioPlayer& player) {
  Tween*& running = &player == ambient_ ? ambient_fade_ : battle_fade_;
  // Nothing clears the pointer when a fade ends by itself, so the player must confirm it still
  // runs that tween before kill is called on it.
  if (running != nullptr && player.owns_running_tween(running)) running->kill();
  running = nullptr;
}

void AudioDirector::fade(AudioPlayer& player, double to_db, bool stop_after) {
  // A new fade replaces the old one, and the stop that was to follow it.
  stop_fade(player);
  AudioPlayer* target = &player;
  Tween& tween = player.create_tween();
  tween.property([target] { return target->level_db(); }, [target](double level) { target->set_level_db(level); },
                 to_db, FADE_SECONDS, Easing::LINEAR);
  if (stop_after) tween.callback([target] { target->stop(); });
  (&player == ambient_ ? ambient_fade_ : battle_fade_) = &tween;
}

void AudioDirector::set_music_volume(double value) {
  set_up();
  // A volume that is not a number would silence nothing and poison every level after it.
  volume_ = std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
  UserPrefs::set_music_volume(volume_);
  if (current_ != Track::NONE && player_for(current_).is_playing()) {
    // A running fade would keep writing its own levels over the new one. Only a falling player's
    // fade ends in a stop, so none is lost here.
    stop_fade(player_for(current_));
    player_for(current_).set_level_db(target_level(current_));
  }
}

void AudioDirector::set_muted(bool value) {
  set_up();
  muted_ = value;
  UserPrefs::set_music_muted(value);
  // Muting lowers the level but leaves the track playing, so unmuting resumes it without a
  // restart.
  if (current_ != Track::NONE && player_for(current_).is_playing()) {
    stop_fade(player_for(current_));
    player_for(current_).set_level_db(target_level(current_));
  }
}

}  // namespace quillon
