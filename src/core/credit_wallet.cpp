/*
 * Keeps each account's credits in a settings file, with the account id as the section and one key
 * each for balance and lifetime total. All access goes through one shared store, and both earning
 * and spending first require a signed-in account that is not a guest. Spending lowers the balance
 * but leaves the lifetime total alone.
 */
#include "core/credit_wallet.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/settings_store.hpp"
#include "core/user_session.hpp"

namespace quillon {

namespace {

// Held in 64 bits so that a balance plus an amount can be summed before it is clamped to an int.
constexpr std::int64_t MOST = std::numeric_limits<int>::max();

SettingsStore& store() {
  static SettingsStore instance(CreditWallet::FILE_NAME,
                                "Could not read the wallet (%d); starting from zero",
                                "Could not save the wallet (%d)");
  return instance;
}

// A hand-edited file may hold anything; the game only ever writes 0..MOST.
int stored(const std::string& account, const char* key) {
  // Without an account there is no section to read, so the result is zero.
  if (account.empty()) return 0;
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
  // A total near the top sticks there: 2147483600 plus 100 is stored as 2147483647 instead of
  // wrapping to a negative number.
  const std::int64_t new_balance =
      std::min<std::int64_t>(MOST, std::int64_t{stored(account, BALANCE_KEY)} + amount);
  const std::int64_t new_lifetime =
      std::min<std::int64_t>(MOST, std::int64_t{stored(account, LIFETIME_KEY)} + amount);
  SettingsFile& file = store().file();
  if (!file.set_value(account, BALANCE_KEY, static_cast<long long>(new_balance))) return 0;
  file.set_value(account, LIFETIME_KEY, static_cast<long long>(new_lifetime));
  store().save();
  return amount;
}

bool CreditWallet::spend(int amount) {
  if (amount <= 0 || !can_earn()) return false;
  const std::string account = UserSession::account_id();
  const int current = stored(account, BALANCE_KEY);
  if (current < amount) return false;
  SettingsFile& file = store().file();
  // Copied before the change, so that a failed save can put the in-memory file back as it was.
  const SettingsFile before = file;
  if (!file.set_value(account, BALANCE_KEY, current - amount)) return false;
  // A spend that is not on disk would come back after a restart while what it paid for
  // stays: it is refused instead.
  if (!store().save()) {
    file = before;
    return false;
  }
  return true;
}

void CreditWallet::forget_cache() { store().forget(); }

std::string CreditWallet::path() { return store().path(); }

}  // namespace quillon
