#pragma once
// The credits of each account, QUILLON_WALLET.cfg: one section per account identifier
// with balance (what can be spent) and lifetime_earned (every credit ever banked, never
// lowered). Only a signed-in account that is not a guest can bank or spend. A purchase
// is kept as "pending:KEY=price" in the same save as its spend until its unlock is stored,
// so a run cut short at any moment is settled on the next load: no credit lost, nothing free.

#include <string>

namespace quillon {

class CreditWallet {
 public:
  static constexpr const char* FILE_NAME = "QUILLON_WALLET.cfg";
  static constexpr const char* BALANCE_KEY = "balance";
  static constexpr const char* LIFETIME_KEY = "lifetime_earned";
  // The last match whose credits were banked, and how many it banked.
  static constexpr const char* BANKED_MATCH_KEY = "banked_match";
  static constexpr const char* BANKED_MATCH_CREDITS_KEY = "banked_match_credits";

  static bool can_earn();
  // Empty when can_earn; otherwise the sentence that says why not.
  static std::string cannot_earn_reason();

  // The signed-in account's numbers; 0 without a session.
  static int balance();
  static int lifetime_earned();

  // Adds amount to both numbers and saves. Returns the amount banked: 0 when amount is
  // 0 or less or the account cannot earn.
  static int bank(int amount);
  // Banks the credits of the match known by match_key, once. The key goes into the same save
  // as the numbers, so a match played on after the app was killed, which may reach its end
  // a second time, banks nothing more: it is answered what it banked the first time. Only
  // the last match banked is remembered; one match is played at a time.
  static int bank_match(const std::string& match_key, int amount);
  // Takes amount from the balance and saves. False, changing nothing, when amount is 0
  // or less, the account cannot earn, or the balance is smaller.
  static bool spend(int amount);

  // The first step of a purchase: takes price from the balance and marks unlock_key as paid
  // for, in one save. False, changing nothing, as for spend or when the save fails.
  static bool spend_on(const std::string& unlock_key, int price);
  // The last step, once the unlock is stored: the purchase is no longer pending.
  static void settle(const std::string& unlock_key);
  // The unlock could not be stored: the price is banked back and nothing is pending.
  static void refund(const std::string& unlock_key, int price);
  // Finishes purchases that a previous run left pending; done by every load of the wallet,
  // and called where ownership is asked so a settled unlock is seen at once.
  static void settle_pending();

  static void forget_cache();
  static std::string path();
};

}  // namespace quillon
