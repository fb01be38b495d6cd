#pragma once
// Which characters the signed-in account may play, their prices, and buying one.
// Two characters are free for everybody; the rest are bought once per account.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillon {

class CharacterUnlocks {
 public:
  static constexpr std::array<std::string_view, 2> FREE_CHARACTERS{"wild_bill", "nyx_9"};
  static constexpr std::array<std::pair<std::string_view, int>, 9> PRICES{{
      {"kael_vorne", 100},
      {"alice", 200},
      {"jin_rhee", 200},
      {"malone", 200},
      {"zyxtal", 200},
      {"fabe", 300},
      {"gemini", 400},
      {"moriarty", 400},
      {"old_growth", 500},
  }};

  static bool is_free(const std::string& id);
  // 0 when not priced.
  static int price_of(const std::string& id);
  // Free, or owned by the signed-in account.
  static bool is_unlocked(const std::string& id);
  // The unlocked ones among all_ids, in their order.
  static std::vector<std::string> unlocked_ids(const std::vector<std::string>& all_ids);
  // Empty when the purchase is allowed, otherwise the sentence to show.
  static std::string blocked_reason(const std::string& id);
  // Spends the price and records the unlock; refunds it when the unlock does not reach the disk.
  static bool purchase(const std::string& id);
};

}  // namespace quillon
