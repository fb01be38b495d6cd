#pragma once
// The credits of each account, QUILLON_WALLET.cfg: one section per account identifier
// with balance (what can be spent) and lifetime_earned (every credit ever banked, never
// lowered). Only a signed-in account that is not a guest can bank or spend. A change that
// also stores unlocks (ProgressChange) keeps its marks here until they are stored, and
// every load of the file finishes what a run cut short left marked.

#include <string>

#include "core/settings/settings_file.hpp"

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

  // Finishes what a previous run left marked; done by every load of the wallet, and called
  // where ownership is asked so a finished unlock is seen at once.
  static void settle_pending();

  // The loaded file, its marks finished, for ProgressChange; save() writes it, or, while a
  // change is open, leaves that to the change's commit and returns true.
  static SettingsFile& config();
  static bool save();

  static void forget_cache();
  static std::string path();
};

}  // namespace quillon
