/*
 * Reads and writes the choices through UserPrefs, under a key made from a prefix and the current
 * account identifier. Each getter and setter builds that key first; when it is empty, getters
 * return their empty or fallback value and setters write nothing.
 */
#include "core/account/account_prefs.hpp"

#include <limits>

#include "core/account/user_session.hpp"
#include "core/settings/user_prefs.hpp"

namespace quillon {

namespace {

// Empty without an account: nobody's choices are stored then.
std::string key_for(const char* prefix) {
  const std::string account = UserSession::account_id();
  // An identifier of "device" with the player count prefix gives "player_count:device".
  return account.empty() ? std::string() : prefix + account;
}

}  // namespace

std::string AccountPrefs::last_character() {
  const std::string key = key_for(LAST_CHARACTER_PREFIX);
  if (key.empty()) return {};
  return UserPrefs::get_value(key, "").as_string();
}

void AccountPrefs::set_last_character(const std::string& character_id) {
  const std::string key = key_for(LAST_CHARACTER_PREFIX);
  // An empty character is ignored, so it cannot erase the stored one.
  if (key.empty() || character_id.empty() || character_id == last_character()) return;
  UserPrefs::set_value(key, character_id);
}

int AccountPrefs::player_count(int fallback) {
  const std::string key = key_for(PLAYER_COUNT_PREFIX);
  if (key.empty()) return fallback;
  const SettingsValue stored = UserPrefs::get_value(key, fallback);
  if (!stored.is_integer()) return fallback;
  const std::int64_t count = stored.as_integer(fallback);
  // Checked before the cast, which would otherwise turn an oversized stored number into a
  // different count.
  if (count < std::numeric_limits<int>::min() || count > std::numeric_limits<int>::max()) return fallback;
  return static_cast<int>(count);
}

void AccountPrefs::set_player_count(int count) {
  const std::string key = key_for(PLAYER_COUNT_PREFIX);
  if (key.empty()) return;
  // Unchanged, nothing is written: the menu stores its choices on every match it starts.
  if (UserPrefs::get_value(key, "") == SettingsValue(count)) return;
  UserPrefs::set_value(key, count);
}

}  // namespace quillon
