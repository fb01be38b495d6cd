/*
 * Points the stored profile at a temporary folder, made once a run and removed at exit, and drops
 * cached values so that later reads come from there.
 */
#include "showcase/shot_profile.hpp"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/account/user_session.hpp"
#include "core/platform/private_storage.hpp"
#include "core/profile/credit_wallet.hpp"
#include "core/profile/unlock_store.hpp"
#include "core/settings/user_prefs.hpp"

namespace quillon {

void ShotProfile::use() {
  static std::string folder;
  if (folder.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillon-shot-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, so pattern names the new folder
    // afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) return;
    folder = pattern;
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    });
  }
  PrivateStorage::set_folder(folder);
  UserPrefs::forget_cache();
  UserSession::forget_cache();
  CreditWallet::forget_cache();
  UnlockStore::forget_cache();
}

}  // namespace quillon
