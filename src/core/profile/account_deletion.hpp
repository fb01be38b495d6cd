#pragma once
// Deleting everything the game has stored on this device, when the player asks for it:
// preferences, the account, unlocks and achievements, the wallet, and every account's
// match in progress and last replay.

#include <string>
#include <vector>

namespace quillon {

class AccountDeletion {
 public:
  // The stored files, in the order they are deleted: preferences, account, unlocks, wallet.
  static std::vector<std::string> paths();
  // Deletes them, and any copy of one that was kept aside as unreadable or left half-saved,
  // and every match journal.
  // True when none of them is left; every failure is logged.
  static bool delete_everything();
};

}  // namespace quillon
