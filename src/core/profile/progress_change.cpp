#include "core/profile/progress_change.hpp"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base/format.hpp"
#include "core/base/log.hpp"
#include "core/platform/private_storage.hpp"
#include "core/profile/credit_wallet.hpp"
#include "core/profile/unlock_store.hpp"

namespace quillon {

namespace {

constexpr std::int64_t MOST = std::numeric_limits<int>::max();

struct Tie {
  std::string account;
  std::string key;
  int credits = 0;
  std::string lost_message;
};

// One key the change stores in an account's section of the unlocks file.
struct Write {
  std::string account;
  std::string key;
  SettingsValue value;
};

struct OpenChange {
  int depth = 0;
  SettingsFile wallet_before;
  SettingsFile unlocks_before;
  std::vector<Tie> ties;
  std::vector<std::function<void()>> actions;
};

OpenChange& open_change() {
  static OpenChange change;
  return change;
}

// A platform that copies the folder elsewhere (a browser's storage) copies all the saves of
// a commit at once, never the wallet without the unlocks.
struct HeldChanges {
  HeldChanges() { PrivateStorage::hold_changes(); }
  ~HeldChanges() { PrivateStorage::release_changes(); }
  HeldChanges(const HeldChanges&) = delete;
  HeldChanges& operator=(const HeldChanges&) = delete;
};

bool starts_with(const std::string& text, std::string_view prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// Unlocks are only ever added or changed, never taken away, so what the change stores is
// every key whose value is new.
std::vector<Write> writes_between(const SettingsFile& before, const SettingsFile& after) {
  std::vector<Write> writes;
  for (const auto& account : after.sections()) {
    for (const auto& key : after.keys(account)) {
      const SettingsValue value = after.get_value(account, key, false);
      if (before.has_key(account, key) && before.get_value(account, key, false) == value) continue;
      writes.push_back({account, key, value});
    }
  }
  return writes;
}

bool is_true(const SettingsValue& value) { return value.is_bool() && value.as_bool(); }

std::string mark_of(const Write& write) {
  return (is_true(write.value) ? ProgressChange::PENDING_PREFIX
                               : ProgressChange::PENDING_VALUE_PREFIX) +
         write.key;
}

bool is_stored(const SettingsFile& unlocks, const Write& write) {
  return unlocks.has_key(write.account, write.key) &&
         unlocks.get_value(write.account, write.key, false) == write.value;
}

const Tie* tie_of(const std::vector<Tie>& ties, const Write& write) {
  for (const auto& tie : ties) {
    if (tie.account == write.account && tie.key == write.key) return &tie;
  }
  return nullptr;
}

// Adds credits to both of the account's numbers (a negative amount takes them), keeping
// both within what the wallet ever holds.
void give(SettingsFile& wallet, const std::string& account, std::int64_t credits) {
  for (const char* number : {CreditWallet::BALANCE_KEY, CreditWallet::LIFETIME_KEY}) {
    const std::int64_t now =
        std::clamp<std::int64_t>(wallet.get_value(account, number, 0).as_integer(0), 0, MOST);
    wallet.set_value(account, number,
                     static_cast<long long>(std::clamp<std::int64_t>(now + credits, 0, MOST)));
  }
}

// Both files changed: the wallet, holding a mark for each unlock, is the save that decides.
ProgressChange::Outcome write_both(SettingsFile& wallet, const SettingsFile& wallet_before,
                                   SettingsFile& unlocks, const SettingsFile& unlocks_before,
                                   const std::vector<Tie>& ties) {
  const std::vector<Write> writes = writes_between(unlocks_before, unlocks);
  for (const auto& write : writes) {
    const Tie* tie = tie_of(ties, write);
    wallet.set_value(write.account, mark_of(write),
                     is_true(write.value) ? SettingsValue(tie != nullptr ? tie->credits : 0)
                                          : write.value);
  }
  if (!CreditWallet::save()) {
    wallet = wallet_before;
    unlocks = unlocks_before;
    return ProgressChange::Outcome::NOTHING_STORED;
  }
  UnlockStore::save();
  // Asked again from the disk: an unlock counts only once it is really kept.
  UnlockStore::reload();
  const SettingsFile& kept = UnlockStore::config();
  bool lost = false;
  for (const auto& write : writes) {
    if (!is_stored(kept, write)) {
      lost = true;
      if (const Tie* tie = tie_of(ties, write)) {
        if (!tie->lost_message.empty()) Log::error(tie->lost_message);
        give(wallet, write.account, tie->credits);
      }
    }
    wallet.erase_key(write.account, mark_of(write));
  }
  // Should this save fail, the marks stay on disk and the next load finishes them.
  CreditWallet::save();
  return lost ? ProgressChange::Outcome::UNLOCKS_LOST : ProgressChange::Outcome::STORED;
}

}  // namespace

ProgressChange::ProgressChange() {
  OpenChange& change = open_change();
  if (change.depth == 0) {
    outermost_ = true;
    // Loading the wallet first finishes whatever an earlier run left marked, so the change
    // starts from settled files.
    change.wallet_before = CreditWallet::config();
    change.unlocks_before = UnlockStore::config();
    change.ties.clear();
    change.actions.clear();
  }
  ++change.depth;
}

ProgressChange::~ProgressChange() {
  if (!done_) commit();
}

ProgressChange::Outcome ProgressChange::commit() {
  if (done_) return Outcome::STORED;
  done_ = true;
  OpenChange& change = open_change();
  --change.depth;
  if (!outermost_) return Outcome::STORED;
  assert(change.depth == 0);
  const SettingsFile wallet_before = std::move(change.wallet_before);
  const SettingsFile unlocks_before = std::move(change.unlocks_before);
  const std::vector<Tie> ties = std::move(change.ties);
  const std::vector<std::function<void()>> actions = std::move(change.actions);
  change.ties.clear();
  change.actions.clear();

  SettingsFile& wallet = CreditWallet::config();
  SettingsFile& unlocks = UnlockStore::config();
  std::optional<HeldChanges> held(std::in_place);
  const bool wallet_changed = wallet.to_text() != wallet_before.to_text();
  const bool unlocks_changed = unlocks.to_text() != unlocks_before.to_text();
  Outcome outcome = Outcome::STORED;
  if (wallet_changed && unlocks_changed) {
    outcome = write_both(wallet, wallet_before, unlocks, unlocks_before, ties);
  } else if (wallet_changed && !CreditWallet::save()) {
    wallet = wallet_before;
    outcome = Outcome::NOTHING_STORED;
  } else if (unlocks_changed && !UnlockStore::save()) {
    unlocks = unlocks_before;
    outcome = Outcome::NOTHING_STORED;
  }
  held.reset();
  if (outcome == Outcome::STORED) {
    for (const auto& action : actions) action();
  }
  return outcome;
}

bool ProgressChange::is_open() { return open_change().depth > 0; }

void ProgressChange::tie(const std::string& account, const std::string& key, int credits,
                         std::string lost_message) {
  if (!is_open() || credits == 0) return;
  open_change().ties.push_back({account, key, credits, std::move(lost_message)});
}

void ProgressChange::when_stored(std::function<void()> action) {
  if (!is_open()) {
    action();
    return;
  }
  open_change().actions.push_back(std::move(action));
}

void ProgressChange::finish_marks(SettingsFile& wallet) {
  const HeldChanges held;
  bool changed = false;
  for (const auto& account : wallet.sections()) {
    struct Mark {
      std::string key;
      Write write;
      std::int64_t credits = 0;
    };
    std::vector<Mark> marks;
    for (const auto& key : wallet.keys(account)) {
      if (starts_with(key, PENDING_PREFIX)) {
        // Marks of purchases written before rewards were marked hold a price, never less
        // than 0; a reward's mark holds its negative.
        const std::int64_t credits = std::clamp<std::int64_t>(
            wallet.get_value(account, key, 0).as_integer(0), -MOST, MOST);
        marks.push_back({key, {account, key.substr(std::string_view(PENDING_PREFIX).size()), true},
                         credits});
      } else if (starts_with(key, PENDING_VALUE_PREFIX)) {
        marks.push_back({key,
                         {account, key.substr(std::string_view(PENDING_VALUE_PREFIX).size()),
                          wallet.get_value(account, key, false)},
                         0});
      }
    }
    if (marks.empty()) continue;
    changed = true;
    bool missing = false;
    for (const auto& mark : marks) {
      if (is_stored(UnlockStore::config(), mark.write)) continue;
      UnlockStore::config().set_value(account, mark.write.key, mark.write.value);
      missing = true;
    }
    if (missing) {
      UnlockStore::save();
      UnlockStore::reload();
    }
    for (const auto& mark : marks) {
      if (!is_stored(UnlockStore::config(), mark.write) && mark.credits != 0) {
        if (mark.credits > 0) {
          Log::error(format("Unlock for %s did not persist; refunding %d", mark.write.key.c_str(),
                            static_cast<int>(mark.credits)));
        } else {
          Log::error(format("%s did not persist; taking back %d credits", mark.write.key.c_str(),
                            static_cast<int>(-mark.credits)));
        }
        give(wallet, account, mark.credits);
      }
      wallet.erase_key(account, mark.key);
    }
  }
  if (changed) CreditWallet::save();
}

}  // namespace quillon
