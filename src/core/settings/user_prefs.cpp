/*
 * Gives typed access to the player's preferences, all kept in one shared SettingsStore. Getters
 * pass a default down to get_value and correct what comes back: a value of the wrong type gives
 * the default, one out of range is clamped, moved to the nearest choice or replaced. Setters go
 * through set_value, which changes the loaded copy and then saves the whole file.
 */
#include "core/settings/user_prefs.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "core/settings/settings_store.hpp"

namespace quillon {

namespace {

// Built on the first call, so no start-up order matters, and every method here works on the same
// loaded copy.
SettingsStore& store() {
  static SettingsStore instance(UserPrefs::FILE_NAME,
                                "Could not read preferences (%d); using defaults",
                                "Could not save preferences (%d)");
  return instance;
}

// The fallback is used twice: as the default for the lookup, and by as_bool when the stored value
// is not a boolean, such as 1 in place of true.
bool flag(const char* key, bool fallback) {
  return UserPrefs::get_value(key, fallback).as_bool(fallback);
}

double level(const char* key, double fallback) {
  const double volume = UserPrefs::get_value(key, fallback).as_real(fallback);
  // std::clamp would hand a NaN straight back, so it is caught first.
  if (std::isnan(volume)) return fallback;
  return std::clamp(volume, 0.0, 1.0);
}

void set_level(const char* key, double volume) {
  if (std::isnan(volume)) return;
  UserPrefs::set_value(key, std::clamp(volume, 0.0, 1.0));
}

}  // namespace

SettingsValue UserPrefs::get_value(const std::string& key, const SettingsValue& default_value) {
  return store().file().get_value(SECTION, key, default_value);
}

bool UserPrefs::set_value(const std::string& key, const SettingsValue& value) {
  if (!store().file().set_value(SECTION, key, value)) return false;
  // Saving writes the loaded copy, so the value has to be in it by now.
  store().save();
  return true;
}

bool UserPrefs::hints_enabled() { return flag(HINTS_ENABLED, true); }
void UserPrefs::set_hints_enabled(bool enabled) { set_value(HINTS_ENABLED, enabled); }

bool UserPrefs::confirm_moves() { return flag(CONFIRM_MOVES, true); }
void UserPrefs::set_confirm_moves(bool enabled) { set_value(CONFIRM_MOVES, enabled); }

double UserPrefs::music_volume() { return level(MUSIC_VOLUME, DEFAULT_MUSIC_VOLUME); }
void UserPrefs::set_music_volume(double volume) { set_level(MUSIC_VOLUME, volume); }
double UserPrefs::effects_volume() { return level(EFFECTS_VOLUME, DEFAULT_EFFECTS_VOLUME); }
void UserPrefs::set_effects_volume(double volume) { set_level(EFFECTS_VOLUME, volume); }

// Kept apart from the volumes, so muting leaves the chosen levels as they were.
bool UserPrefs::music_muted() { return flag(MUSIC_MUTED, false); }
void UserPrefs::set_music_muted(bool muted) { set_value(MUSIC_MUTED, muted); }

bool UserPrefs::haptics_enabled() { return flag(HAPTICS_ENABLED, true); }
void UserPrefs::set_haptics_enabled(bool enabled) { set_value(HAPTICS_ENABLED, enabled); }

namespace {

// 112 is 12 away from 100 and 13 from 125, so it gives 100; 113 gives 125. Negative numbers end at
// 100, huge ones at 150.
int nearest_text_size(std::int64_t stored) {
  // Anything a hand-edited file may hold, held to a range that cannot overflow.
  const std::int64_t percent = std::clamp<std::int64_t>(stored, 0, 1000);
  int best = UserPrefs::TEXT_SIZES.front();
  for (const int size : UserPrefs::TEXT_SIZES) {
    if (std::llabs(percent - size) < std::llabs(percent - best)) best = size;
  }
  return best;
}

}  // namespace

int UserPrefs::text_size() {
  const SettingsValue stored = get_value(TEXT_SIZE, TEXT_SIZES.front());
  return nearest_text_size(stored.as_integer(TEXT_SIZES.front()));
}

// Rounded by the same function as the getter, so a stored size reads back unchanged.
void UserPrefs::set_text_size(int percent) { set_value(TEXT_SIZE, nearest_text_size(percent)); }

bool UserPrefs::four_colour_deck() { return flag(FOUR_COLOUR_DECK, false); }
void UserPrefs::set_four_colour_deck(bool enabled) { set_value(FOUR_COLOUR_DECK, enabled); }
bool UserPrefs::follow_computer() { return flag(FOLLOW_COMPUTER, true); }
void UserPrefs::set_follow_computer(bool enabled) { set_value(FOLLOW_COMPUTER, enabled); }

namespace {
bool is_speed(std::int64_t speed) { return speed == 0 || speed == 1 || speed == 2 || speed == 4; }
}  // namespace

int UserPrefs::computer_speed() {
  const std::int64_t stored = get_value(COMPUTER_SPEED, std::int64_t{1}).as_integer(1);
  // Checked at 64 bits before narrowing: 4294967297 cut down to an int could pass for 1.
  return is_speed(stored) ? static_cast<int>(stored) : 1;
}
void UserPrefs::set_computer_speed(int speed) {
  // Any other speed, such as 3, is ignored and the stored one stays.
  if (is_speed(speed)) set_value(COMPUTER_SPEED, std::int64_t{speed});
}

bool UserPrefs::turn_recap() { return flag(TURN_RECAP, true); }
void UserPrefs::set_turn_recap(bool enabled) { set_value(TURN_RECAP, enabled); }

bool UserPrefs::show_fight_odds() { return flag(SHOW_FIGHT_ODDS, true); }
void UserPrefs::set_show_fight_odds(bool enabled) { set_value(SHOW_FIGHT_ODDS, enabled); }

// Also drops a value whose save failed, since it exists only in the loaded copy.
void UserPrefs::forget_cache() { store().forget(); }

std::string UserPrefs::path() { return store().path(); }

}  // namespace quillon
