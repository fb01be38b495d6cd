/*
 * Decides which characters the current account can play and sells the ones that have a price. A
 * character counts as unlocked if it is on the free list or its key is in UnlockStore, which is
 * asked only after the wallet has settled its marks. blocked_reason tests ownership, then price,
 * then account and balance, and purchase spends nothing unless that answer is empty.
 */
#include "core/profile/character_unlocks.hpp"

#include <algorithm>

#include "core/profile/achievements.hpp"
#include "core/profile/credit_purchase.hpp"
#include "core/profile/credit_wallet.hpp"
#include "core/base/format.hpp"
#include "core/base/log.hpp"
#include "core/profile/unlock_store.hpp"
#include "core/account/user_session.hpp"

namespace quillon {

bool CharacterUnlocks::is_free(const std::string& id) {
  return std::find(FREE_CHARACTERS.begin(), FREE_CHARACTERS.end(), id) != FREE_CHARACTERS.end();
}

int CharacterUnlocks::price_of(const std::string& id) {
  for (const auto& [priced, price] : PRICES) {
    if (priced == id) return price;
  }
  return 0;
}

bool CharacterUnlocks::is_unlocked(const std::string& id) {
  CreditWallet::settle_pending();
  return is_free(id) || UnlockStore::owns(UserSession::account_id(), id);
}

std::vector<std::string> CharacterUnlocks::unlocked_ids(const std::vector<std::string>& all_ids) {
  std::vector<std::string> unlocked;
  for (const auto& id : all_ids) {
    if (is_unlocked(id)) unlocked.push_back(id);
  }
  return unlocked;
}

std::string CharacterUnlocks::blocked_reason(const std::string& id) {
  if (is_unlocked(id)) return "Already unlocked";
  const int price = price_of(id);
  if (price <= 0) return "Not for sale";
  return CreditPurchase::shortfall_reason(price, "Sign in to unlock characters");
}

bool CharacterUnlocks::purchase(const std::string& id) {
  if (!blocked_reason(id).empty()) return false;
  // buy runs this callback after recording the unlock and before its commit, so the roster check
  // already counts the new character.
  return CreditPurchase::buy(id, price_of(id), format("Unlock for %s", id.c_str()),
                             [] { Achievements::award_if_roster_unlocked(); });
}

}  // namespace quillon
