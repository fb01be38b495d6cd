/*
 * Prices the community cards, tells which ones the current account owns, and sells them. Ownership
 * is read from UnlockStore under a prefixed key, after the wallet has settled its marks.
 * blocked_reason tests ownership, then price, then account and balance, and purchase goes on to
 * CreditPurchase only when it returns an empty text.
 */
#include "core/profile/powerup_unlocks.hpp"

#include "core/profile/achievements.hpp"
#include "core/profile/credit_purchase.hpp"
#include "core/profile/credit_wallet.hpp"
#include "core/base/format.hpp"
#include "core/rules/game_config.hpp"
#include "core/base/log.hpp"
#include "core/profile/unlock_store.hpp"
#include "core/account/user_session.hpp"

namespace quillon {

namespace {

// The price list and the rule book's community cards must be the same five cards.
constexpr bool prices_match_the_community_cards() {
  // Sizes are compared first, so the loop can index both lists with one counter. The order must
  // match too: the same cards in a different order stop the build.
  if (PowerupUnlocks::PRICES.size() != GameConfig::COMMUNITY_POWERUPS.size()) return false;
  for (std::size_t i = 0; i < PowerupUnlocks::PRICES.size(); ++i) {
    if (PowerupUnlocks::PRICES[i].first != GameConfig::COMMUNITY_POWERUPS[i]) return false;
  }
  return true;
}
static_assert(prices_match_the_community_cards());

// Both the lookup and the purchase build their key here; if they differed, a card that was paid
// for would not show as owned.
std::string owned_key(const std::string& card_id) { return UnlockStore::POWERUP_PREFIX + card_id; }

}  // namespace

int PowerupUnlocks::price_of(const std::string& card_id) {
  for (const auto& [card, price] : PRICES) {
    if (card == card_id) return price;
  }
  return 0;
}

bool PowerupUnlocks::is_for_sale(const std::string& card_id) { return price_of(card_id) > 0; }

bool PowerupUnlocks::is_unlocked(const std::string& card_id) {
  CreditWallet::settle_pending();
  return UnlockStore::owns(UserSession::account_id(), owned_key(card_id));
}

std::vector<std::string> PowerupUnlocks::unlocked_ids() {
  std::vector<std::string> owned;
  for (const auto card : GameConfig::COMMUNITY_POWERUPS) {
    const std::string id(card);
    if (is_unlocked(id)) owned.push_back(id);
  }
  return owned;
}

std::string PowerupUnlocks::blocked_reason(const std::string& card_id) {
  if (is_unlocked(card_id)) return "Already owned";
  const int price = price_of(card_id);
  if (price <= 0) return "Not for sale";
  // Reached only with a price above zero. For a 500-credit card, a balance of 320 gives "Need 180
  // more credits", while a balance of 500 gives an empty text.
  return CreditPurchase::shortfall_reason(price, "Sign in to buy cards");
}

bool PowerupUnlocks::purchase(const std::string& card_id) {
  if (!blocked_reason(card_id).empty()) return false;
  return CreditPurchase::buy(owned_key(card_id), price_of(card_id),
                             format("Card unlock for %s", card_id.c_str()),
                             [] { Achievements::award_if_every_card_owned(); });
}

}  // namespace quillon
