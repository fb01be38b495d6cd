#pragma once
// Buying an unlock with banked credits, the same way for characters and cards: the
// account and the wallet are checked in one order, the price is spent and the unlock
// recorded as one ProgressChange, the unlock is read back from the disk, and the price is
// refunded if it did not stay. Holds nothing; the wallet, the session and the unlock store
// keep their own state.

#include <functional>
#include <string>

namespace quillon {

class CreditPurchase {
 public:
  // What stands between the signed-in account and paying price, once the item itself
  // is known to be for sale and not yet owned; empty when it can pay. sign_in_text is
  // the item's own line for a player who is not signed in.
  static std::string shortfall_reason(int price, const std::string& sign_in_text);
  // Spends price and records unlock_key for the signed-in account, with whatever `earned`
  // then stores (the achievements the purchase completes) in the same change. True only
  // once the unlock is read back from the disk; otherwise the price is refunded and the
  // error "<label> did not persist; refunding <price>" logged.
  static bool buy(const std::string& unlock_key, int price, const std::string& label,
                  const std::function<void()>& earned = {});
};

}  // namespace quillon
