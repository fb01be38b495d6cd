#pragma once
// What the main menu remembers for each account: the character last taken into a match
// and the number of players. Kept in the preferences file under keys that end with the
// account identifier, so every account on the device finds its own choices and deleting
// everything forgets them. Holds nothing itself; UserPrefs keeps the file.

#include <string>

namespace quillon {

class AccountPrefs {
 public:
  static constexpr const char* LAST_CHARACTER_PREFIX = "last_character:";
  static constexpr const char* PLAYER_COUNT_PREFIX = "player_count:";

  // The signed-in account's last character; empty without an account or a stored one.
  static std::string last_character();
  static void set_last_character(const std::string& character_id);
  // The signed-in account's player count, or fallback when none is stored.
  static int player_count(int fallback);
  static void set_player_count(int count);
};

}  // namespace quillon
