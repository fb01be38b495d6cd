#include "core/profile/credit_purchase.hpp"

#include "core/account/user_session.hpp"
#include "core/base/format.hpp"
#include "core/base/log.hpp"
#include "core/profile/credit_wallet.hpp"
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

bool CreditPurchase::buy(const std::string& unlock_key, int price, const std::string& label) {
  // The spend and the purchase it pays for are saved together, so a run cut short between
  // this save and the unlock's is settled on the next load instead of losing the price.
  if (!CreditWallet::spend_on(unlock_key, price)) return false;
  UnlockStore::record(UserSession::account_id(), unlock_key);
  // Asked again from the disk: a purchase counts only once the unlock is really kept.
  UnlockStore::reload();
  if (!UnlockStore::owns(UserSession::account_id(), unlock_key)) {
    Log::error(format("%s did not persist; refunding %d", label.c_str(), price));
    CreditWallet::refund(unlock_key, price);
    return false;
  }
  CreditWallet::settle(unlock_key);
  return true;
}

}  // namespace quillon
