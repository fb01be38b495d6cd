/*
 * Keeps the signed-in account as a few entries in one section of a settings file, reached through
 * a single store that every function here shares. The getters hold no copy: each call looks its
 * entry up in that store. adopt checks a record before it writes anything, then saves, and
 * sign_out erases what identifies the account. An account counts as signed in while its stored id
 * is not empty.
 */
#include "core/account/user_session.hpp"

#include "core/base/clock.hpp"
#include "core/account/device_auth.hpp"
#include "core/account/guest_auth.hpp"
#include "core/base/log.hpp"
#include "core/account/play_games_auth.hpp"
#include "core/settings/settings_file.hpp"
#include "core/settings/settings_store.hpp"

namespace quillon {

namespace {

// Built on first use, so no other static object's initialisation order matters.
SettingsStore& store() {
  static SettingsStore instance(UserSession::FILE_NAME,
                                "Could not read the account file (%d); starting signed out",
                                "Could not save the account file (%d)");
  return instance;
}

std::string stored(const char* key) {
  return store().file().get_value(UserSession::SECTION, key, "").as_string();
}

// A missing key and an empty value both give "", so adopt's one emptiness test covers both.
std::string entry(const AccountRecord& account, const char* key) {
  const auto found = account.find(key);
  return found == account.end() ? std::string() : found->second;
}

}  // namespace

bool UserSession::has_session() { return !account_id().empty(); }
std::string UserSession::account_id() { return stored("id"); }
std::string UserSession::display_name() { return stored("display_name"); }
std::string UserSession::kind() { return stored("kind"); }
bool UserSession::is_guest() { return kind() == GuestAuth::KIND; }

std::int64_t UserSession::first_seen() {
  return store().file().get_value(SECTION, "first_seen", 0).as_integer(0);
}

bool UserSession::adopt(const AccountRecord& account) {
  const std::string id = entry(account, "id");
  const std::string kind = entry(account, "kind");
  if (id.empty() || kind.empty()) {
    Log::warn("Refusing to adopt an account with no id or kind");
    return false;
  }
  // The identifier names the account's section in the wallet and unlocks files.
  if (!SettingsFile::is_valid_name(id)) {
    Log::warn("Refusing to adopt an account whose id cannot be stored");
    return false;
  }
  std::string name = entry(account, "display_name");
  if (name.empty()) name = DEFAULT_DISPLAY_NAME;

  SettingsFile& file = store().file();
  file.set_value(SECTION, "id", id);
  file.set_value(SECTION, "kind", kind);
  file.set_value(SECTION, "display_name", name);
  // Written only while it still reads 0, and sign_out leaves it: an account adopted at 1000 and
  // another at 5000 keep 1000.
  if (first_seen() == 0)
    file.set_value(SECTION, "first_seen", static_cast<long long>(Clock::unix_seconds()));
  store().save();
  return true;
}

void UserSession::sign_out() {
  SettingsFile& file = store().file();
  if (!file.has_section(SECTION)) return;
  file.erase_key(SECTION, "id");
  file.erase_key(SECTION, "kind");
  file.erase_key(SECTION, "display_name");
  store().save();
}

std::vector<std::unique_ptr<AuthProvider>> UserSession::providers() {
  std::vector<std::unique_ptr<AuthProvider>> list;
  list.push_back(std::make_unique<PlayGamesAuth>());
  // Only this provider depends on the platform; Play Games is listed even without its plugin, as
  // it can tell why it is unavailable.
  if (DeviceAuth::offered()) list.push_back(std::make_unique<DeviceAuth>());
  list.push_back(std::make_unique<GuestAuth>());
  return list;
}

void UserSession::forget_cache() { store().forget(); }

std::string UserSession::path() { return store().path(); }

}  // namespace quillon
