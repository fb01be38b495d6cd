#pragma once
// The music of the whole run: an ambient track for menus and the board, a battle track
// for fights, cross-faded, with the battle track held for a minimum time after the
// last request for it. Lives above every screen, so music carries on across them.
// Volume and mute are the player's preferences.

#include <array>
#include <string>

#include "engine/node.hpp"

namespace quillon {

class AudioPlayer;

class AudioDirector : public Node {
 public:
  enum class Track { NONE, AMBIENT, BATTLE };

  static constexpr std::array<const char*, 4> AMBIENT_CANDIDATES{
      "assets/audio/custom/ambient.ogg", "assets/audio/custom/ambient.mp3",
      "assets/audio/custom/ambient.wav", "assets/audio/ambient_explore.wav"};
  static constexpr std::array<const char*, 4> BATTLE_CANDIDATES{
      "assets/audio/custom/battle.ogg", "assets/audio/custom/battle.mp3",
      "assets/audio/custom/battle.wav", "assets/audio/battle_theme.wav"};
  static constexpr double FADE_SECONDS = 1.6;
  static constexpr double MIN_BATTLE_SECONDS = 7.0;
  static constexpr double SILENT_DB = -60.0;
  static constexpr double AMBIENT_TRIM_DB = 0.0;
  static constexpr double BATTLE_TRIM_DB = -4.0;

  // The one director, created on the first call and attached at the root at the end
  // of the frame; null before the application is up, and callers then skip.
  static AudioDirector* instance();

  AudioDirector();

  void play_ambient();
  void play_battle();
  double music_volume() const { return volume_; }
  bool is_muted() const { return muted_; }
  void set_music_volume(double value);
  void set_muted(bool value);

  Track current_track() const { return current_; }
  bool return_pending() const { return pending_return_; }
  // The level a track plays at with the present volume and mute.
  double target_level(Track track) const;
  AudioPlayer& ambient_player();
  AudioPlayer& battle_player();

 protected:
  void entered_tree() override;
  void update(double seconds) override;

 private:
  void set_up();
  void switch_to(Track track);
  void fade(AudioPlayer& player, double to_db, bool stop_after);
  void stop_fade(AudioPlayer& player);
  double now() const;
  AudioPlayer& player_for(Track track);

  bool set_up_ = false;
  AudioPlayer* ambient_ = nullptr;
  AudioPlayer* battle_ = nullptr;
  Tween* ambient_fade_ = nullptr;
  Tween* battle_fade_ = nullptr;
  Track current_ = Track::NONE;
  double battle_requested_at_ = 0.0;
  double volume_ = 0.7;
  bool muted_ = false;
  bool pending_return_ = false;
  // A track asked for before the page may make a sound (web build only).
  bool waiting_for_touch_ = false;
};

}  // namespace quillon
