#include "core/profile/account_rewards.hpp"

#include "core/profile/achievements.hpp"
#include "core/profile/credit_wallet.hpp"
#include "core/profile/powerup_unlocks.hpp"

namespace quillon {

std::vector<std::string> AccountRewards::unlocked_community_cards() {
  return PowerupUnlocks::unlocked_ids();
}

void AccountRewards::match_started(const std::string& character_id) {
  Achievements::on_match_started(character_id);
}

void AccountRewards::combat_won(const Character& winner) { Achievements::on_combat_won(&winner); }

void AccountRewards::ring_taken() { Achievements::on_ring_taken(); }

void AccountRewards::match_ended(const Character& character) {
  Achievements::on_match_ended(character);
}

void AccountRewards::match_won(const Character& winner) { Achievements::on_match_won(&winner); }

int AccountRewards::bank_credits(int amount) { return CreditWallet::bank(amount); }

int AccountRewards::bank_match_credits(const std::string& match_key, int amount) {
  return CreditWallet::bank_match(match_key, amount);
}

std::string AccountRewards::cannot_bank_reason() { return CreditWallet::cannot_earn_reason(); }

}  // namespace quillon
