#pragma once
// The player's preferences, section "player" of QUILLON.cfg in private storage.
// Read on first use and saved whole after every change; a value that cannot be saved
// still holds for the rest of the run.

#include <array>
#include <string>

#include "core/settings/settings_value.hpp"

namespace quillon {

class UserPrefs {
 public:
  static constexpr const char* FILE_NAME = "QUILLON.cfg";
  static constexpr const char* SECTION = "player";

  static constexpr const char* HINTS_ENABLED = "hints_enabled";
  static constexpr const char* CONFIRM_MOVES = "confirm_moves";
  static constexpr const char* MUSIC_VOLUME = "music_volume";
  static constexpr const char* MUSIC_MUTED = "music_muted";
  static constexpr const char* EFFECTS_VOLUME = "effects_volume";
  static constexpr const char* HAPTICS_ENABLED = "haptics_enabled";
  static constexpr const char* TEXT_SIZE = "text_size";
  static constexpr const char* FOUR_COLOUR_DECK = "four_colour_deck";
  static constexpr const char* FOLLOW_COMPUTER = "follow_computer";
  static constexpr const char* COMPUTER_SPEED = "computer_speed";
  static constexpr const char* TURN_RECAP = "turn_recap";
  static constexpr const char* SHOW_FIGHT_ODDS = "show_fight_odds";
  static constexpr double DEFAULT_MUSIC_VOLUME = 0.7;
  static constexpr double DEFAULT_EFFECTS_VOLUME = 0.8;
  // The text sizes a player may choose, in percent of the game's own.
  static constexpr std::array<int, 3> TEXT_SIZES{100, 125, 150};

  static SettingsValue get_value(const std::string& key, const SettingsValue& default_value);
  // Stores the value and saves the whole file. False, changing nothing, for a key or a
  // value that cannot be written; a failed save keeps the value and is only logged.
  static bool set_value(const std::string& key, const SettingsValue& value);

  static bool hints_enabled();
  static void set_hints_enabled(bool enabled);
  static bool confirm_moves();
  static void set_confirm_moves(bool enabled);
  // 0 to 1; a stored value outside that range is clamped.
  static double music_volume();
  static void set_music_volume(double volume);
  // Mutes the sound effects too.
  static bool music_muted();
  static void set_music_muted(bool muted);
  // 0 to 1, as the music's.
  static double effects_volume();
  static void set_effects_volume(double volume);
  static bool haptics_enabled();
  static void set_haptics_enabled(bool enabled);
  // One of TEXT_SIZES: a stored value between them reads as the nearest, 100 by default.
  static int text_size();
  // Stores the nearest of TEXT_SIZES.
  static void set_text_size(int percent);
  // Diamonds blue and clubs green as well as hearts red, so no two suits share a colour.
  static bool four_colour_deck();
  static void set_four_colour_deck(bool enabled);
  // The camera follows the computer's characters through their turns.
  static bool follow_computer();
  static void set_follow_computer(bool enabled);
  // How fast the computer's turns play: 1, 2 or 4 times, or 0 for at once (straight to the
  // player's turn). Anything else stored reads as 1.
  static int computer_speed();
  static void set_computer_speed(int speed);
  // What happened since the player's last turn is told when the next one begins.
  static bool turn_recap();
  static void set_turn_recap(bool enabled);
  // The move preview and the fight show the player's chance to win.
  static bool show_fight_odds();
  static void set_show_fight_odds(bool enabled);

  static void forget_cache();
  // Empty while no private folder is set.
  static std::string path();
};

}  // namespace quillon
