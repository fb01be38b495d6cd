/*
 * Builds one list of paths to delete: the four stores with their leftover copies, then the match
 * journals. It tries to remove each one, and a second pass over the same list decides, together
 * with any removal error, what is returned. The stores' caches are dropped before the files go and
 * again afterwards, so data held in memory does not outlast the files.
 */
#include "core/profile/account_deletion.hpp"

#include <filesystem>
#include <system_error>

#include "core/profile/credit_wallet.hpp"
#include "core/base/format.hpp"
#include "core/base/log.hpp"
#include "core/journal/journal_store.hpp"
#include "core/profile/unlock_store.hpp"
#include "core/settings/user_prefs.hpp"
#include "core/account/user_session.hpp"
#include "core/platform/private_storage.hpp"

namespace quillon {

namespace {

void forget_all_caches() {
  UserSession::forget_cache();
  UnlockStore::forget_cache();
  CreditWallet::forget_cache();
  UserPrefs::forget_cache();
}

// Looks at the path itself without following a symbolic link, so a link whose target is gone still
// counts as present and gets removed.
bool is_present(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

// A file's kept-aside copies (NAME.unreadable, NAME.unreadable.2, ...), its last good copy
// (NAME.bak) and their temporaries.
std::vector<std::filesystem::path> leftovers_of(const std::filesystem::path& path) {
  std::vector<std::filesystem::path> found;
  std::error_code error;
  const std::string name = path.filename().string();
  // A directory that cannot be opened gives the end iterator, so the result is empty and nothing
  // is thrown.
  for (std::filesystem::directory_iterator it(path.parent_path(), error), end; !error && it != end;
       it.increment(error)) {
    const std::string other = it->path().filename().string();
    // For a file named prefs, this takes prefs.bak.tmp and prefs.unreadable.2 but not prefs
    // itself, which the caller adds. Searching backwards from position 0 can match only at the
    // start, which makes it a prefix test.
    if (other == name + ".tmp" || other == name + ".bak" || other == name + ".bak.tmp" ||
        other.rfind(name + ".unreadable", 0) == 0)
      found.push_back(it->path());
  }
  return found;
}

}  // namespace

std::vector<std::string> AccountDeletion::paths() {
  std::vector<std::string> files;
  for (const auto& path :
       {UserPrefs::path(), UserSession::path(), UnlockStore::path(), CreditWallet::path()}) {
    if (!path.empty()) files.push_back(path);
  }
  return files;
}

bool AccountDeletion::delete_everything() {
  forget_all_caches();
  bool failed = false;
  std::vector<std::filesystem::path> targets;
  // The copies go first: a file whose copy is left would be read back from it.
  for (const auto& path : paths()) {
    for (auto& leftover : leftovers_of(path)) targets.push_back(std::move(leftover));
    targets.emplace_back(path);
  }
  // The matches in progress and the last replays of every account go with the rest.
  for (const auto& journal : JournalStore::every_path()) targets.emplace_back(journal);
  for (const auto& target : targets) {
    // An absent target is no failure: a player who never saved anything still gets true.
    if (!is_present(target)) continue;
    std::error_code error;
    std::filesystem::remove(target, error);
    if (error) {
      Log::error(format("Could not delete %s (%d)", target.string().c_str(), error.value()));
      // One failure does not end the loop, so the remaining targets are still tried.
      failed = true;
    }
  }
  for (const auto& target : targets) {
    if (is_present(target)) {
      Log::error(format("%s still exists after deletion", target.string().c_str()));
      failed = true;
    }
  }
  forget_all_caches();
  PrivateStorage::report_change();
  return !failed;
}

}  // namespace quillon
