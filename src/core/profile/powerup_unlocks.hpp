#pragma once
// The five community powerup cards: their prices, which the signed-in account owns,
// and buying one. Owned cards join the player's deck at the start of every match.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillon {

class PowerupUnlocks {
 public:
  static constexpr std::array<std::pair<std::string_view, int>, 5> PRICES{{
      {"money_grab", 500},
      {"engage", 500},
      {"huckleberry", 500},
      {"burn_and_turn", 500},
      {"keep_your_chin_up", 500},
  }};

  // 0 when not for sale.
  static int price_of(const std::string& card_id);
  static bool is_for_sale(const std::string& card_id);
  // Owned by the signed-in account under "powerup:" + card_id.
  static bool is_unlocked(const std::string& card_id);
  // The owned community cards, in the rule book's order.
  static std::vector<std::string> unlocked_ids();
  // Empty when the purchase is allowed, otherwise the sentence to show.
  static std::string blocked_reason(const std::string& card_id);
  // Spends the price and records the card; refunds it when the record does not reach the disk.
  static bool purchase(const std::string& card_id);
};

}  // namespace quillon
