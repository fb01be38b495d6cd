/*
 * Answers and records account unlocks through one settings store, created on first use and shared
 * by the methods here. A new unlock changes the loaded copy first and then goes through save(),
 * which holds back the disk write while a progress change is open.
 */
#include "core/profile/unlock_store.hpp"

#include "core/profile/progress_change.hpp"
#include "core/settings/settings_store.hpp"

namespace quillon {

namespace {

SettingsStore& store() {
  static SettingsStore instance(UnlockStore::FILE_NAME,
                                "Could not read unlocks (%d); only free content is available",
                                "Could not save unlocks (%d)");
  return instance;
}

}  // namespace

bool UnlockStore::owns(const std::string& account, const std::string& key) {
  if (account.empty()) return false;
  return store().file().get_value(account, key, false).as_bool(false);
}

bool UnlockStore::record(const std::string& account, const std::string& key) {
  if (account.empty()) return false;
  if (!store().file().set_value(account, key, true)) return false;
  return save();
}

SettingsFile& UnlockStore::config() { return store().file(); }

// The short circuit skips the write while a change is open; true then means deferred to its
// commit.
bool UnlockStore::save() { return ProgressChange::is_open() || store().save(); }

void UnlockStore::reload() { store().forget(); }

void UnlockStore::forget_cache() { store().forget(); }

std::string UnlockStore::path() { return store().path(); }

}  // namespace quillon
