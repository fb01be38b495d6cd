#include "core/profile/credit_purchase.hpp"

#include "core/account/user_session.hpp"
#include "core/base/format.hpp"
#include "core/profile/credit_wallet.hpp"
#include "core/profile/progress_change.hpp"
#include "core/profile/unlock_store.hpp"

namespace quillon {

std::string CreditPurchase::shortfall_reason(int price, const std::string& sign_in_text) {
  if (!UserSession::has_session()) return sign_in_text;
  if (!CreditWallet::can_earn()) return "Credits need an account";
  const int balance = CreditWallet::balance();
  if (balance < price)
    return balance == 0 ? "None saved up yet" : format("Need %d more credits", price - balance);
  return {};
}

bool CreditPurchase::buy(const std::string& unlock_key, int price, const std::string& label,
                         const std::function<void()>& earned) {
  const std::string account = UserSession::account_id();
  if (!SettingsFile::is_valid_name(unlock_key)) return false;
  // The spend and the unlock it pays for are one change: a run cut short between their
  // saves is finished on the next load instead of losing the price or giving the unlock.
  ProgressChange change;
  if (!CreditWallet::spend(price)) return false;
  UnlockStore::record(account, unlock_key);
  ProgressChange::tie(account, unlock_key, price,
                      format("%s did not persist; refunding %d", label.c_str(), price));
  if (earned) earned();
  return change.commit() == ProgressChange::Outcome::STORED;
}

}  // namespace quillon
