/*
 * Keeps a spendable balance and a lifetime total for each account in one settings file, which all
 * the functions here reach through store(). That wrapper finishes leftover marks after a fresh
 * load before it hands the file out. Banking raises both numbers, while spending lowers only the
 * balance. While a ProgressChange is open, save() answers true without writing, and the commit
 * does the writing.
 */
#include "core/profile/credit_wallet.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "core/settings/settings_store.hpp"
#include "core/profile/progress_change.hpp"
#include "core/account/user_session.hpp"

namespace quillon {

namespace {

// Held in 64 bits so that adding two int amounts cannot overflow before the sum is cut back to
// this limit.
constexpr std::int64_t MOST = std::numeric_limits<int>::max();

SettingsStore& raw_store() {
  static SettingsStore instance(CreditWallet::FILE_NAME,
                                "Could not read the wallet (%d); starting from zero",
                                "Could not save the wallet (%d)");
  return instance;
}

// The wallet as every operation sees it: each fresh load finishes what was left marked.
struct SettledStore {
  SettingsFile& file() {
    SettingsFile& loaded = raw_store().file();
    if (raw_store().loads() != settled_at) {
      // Noted before the marks are finished, so a call that comes back into file() during that
      // work does not start it a second time for the same load.
      settled_at = raw_store().loads();
      ProgressChange::finish_marks(loaded);
    }
    return loaded;
  }
  bool save() { return ProgressChange::is_open() || raw_store().save(); }
  void forget() { raw_store().forget(); }
  std::string path() const { return raw_store().path(); }
  std::uint64_t settled_at = 0;
};

SettledStore& store() {
  static SettledStore instance;
  return instance;
}

// A hand-edited file may hold anything; the game only ever writes 0..MOST.
int stored(const std::string& account, const char* key) {
  if (account.empty()) return 0;
  // A missing key reads as 0, and the clamp makes the cast to int fit: a stored -5 reads as 0, and
  // 3000000000 reads as the largest int.
  const std::int64_t value = store().file().get_value(account, key, 0).as_integer(0);
  return static_cast<int>(std::clamp<std::int64_t>(value, 0, MOST));
}

}  // namespace

bool CreditWallet::can_earn() { return cannot_earn_reason().empty(); }

std::string CreditWallet::cannot_earn_reason() {
  if (!UserSession::has_session()) return "Sign in to keep the credits you find.";
  if (UserSession::is_guest()) return "Credits need an account — guest progress is not saved.";
  return {};
}

int CreditWallet::balance() { return stored(UserSession::account_id(), BALANCE_KEY); }

int CreditWallet::lifetime_earned() { return stored(UserSession::account_id(), LIFETIME_KEY); }

int CreditWallet::bank(int amount) {
  if (amount <= 0 || !can_earn()) return 0;
  const std::string account = UserSession::account_id();
  const std::int64_t old_balance = stored(account, BALANCE_KEY);
  // With room for only 10 more credits, banking 25 fills the balance and the function returns 10.
  // The lifetime total is capped separately, so it may still take the full 25.
  const std::int64_t new_balance = std::min<std::int64_t>(MOST, old_balance + amount);
  const std::int64_t new_lifetime =
      std::min<std::int64_t>(MOST, std::int64_t{stored(account, LIFETIME_KEY)} + amount);
  SettingsFile& file = store().file();
  if (!file.set_value(account, BALANCE_KEY, static_cast<long long>(new_balance))) return 0;
  file.set_value(account, LIFETIME_KEY, static_cast<long long>(new_lifetime));
  store().save();
  // At the top of the range less than asked for fits; the caller reports what really did.
  return static_cast<int>(new_balance - old_balance);
}

int CreditWallet::bank_match(const std::string& match_key, int amount) {
  if (match_key.empty()) return bank(amount);
  if (amount <= 0 || !can_earn()) return 0;
  const std::string account = UserSession::account_id();
  SettingsFile& file = store().file();
  // Compared before any number changes. A repeated key returns the credits recorded the first
  // time, whatever amount is passed now.
  if (file.get_value(account, BANKED_MATCH_KEY, "").as_string("") == match_key) {
    return stored(account, BANKED_MATCH_CREDITS_KEY);
  }
  const std::int64_t old_balance = stored(account, BALANCE_KEY);
  const std::int64_t new_balance = std::min<std::int64_t>(MOST, old_balance + amount);
  const std::int64_t new_lifetime =
      std::min<std::int64_t>(MOST, std::int64_t{stored(account, LIFETIME_KEY)} + amount);
  // The amount that really fitted is recorded, not the amount asked for, so a repeat call gives
  // the same answer as the first.
  const auto banked = static_cast<long long>(new_balance - old_balance);
  if (!file.set_value(account, BALANCE_KEY, static_cast<long long>(new_balance))) return 0;
  file.set_value(account, LIFETIME_KEY, static_cast<long long>(new_lifetime));
  file.set_value(account, BANKED_MATCH_KEY, match_key);
  file.set_value(account, BANKED_MATCH_CREDITS_KEY, banked);
  store().save();
  return static_cast<int>(banked);
}

bool CreditWallet::spend(int amount) {
  if (amount <= 0 || !can_earn()) return false;
  const std::string account = UserSession::account_id();
  const int current = stored(account, BALANCE_KEY);
  // Refusing here keeps the balance from going below zero: with 250 credits, spending 300 is
  // refused and spending 100 leaves 150.
  if (current < amount) return false;
  SettingsFile& file = store().file();
  // A full copy, because a failed save must put the loaded file back as it was; otherwise later
  // reads would show a balance that was never stored.
  const SettingsFile before = file;
  if (!file.set_value(account, BALANCE_KEY, current - amount)) return false;
  // A spend that is not on disk would come back after a restart while what it paid for
  // stays: it is refused instead (in an open change, its commit refuses the whole change).
  if (!store().save()) {
    file = before;
    return false;
  }
  return true;
}

// Asking for the file is enough, since file() does the settling itself; the returned reference is
// not needed.
void CreditWallet::settle_pending() { store().file(); }

SettingsFile& CreditWallet::config() { return store().file(); }

bool CreditWallet::save() { return store().save(); }

void CreditWallet::forget_cache() { store().forget(); }

std::string CreditWallet::path() { return store().path(); }

}  // namespace quillon
