#pragma once
// What each account has unlocked and earned, QUILLON_UNLOCKS.cfg: one section per
// account identifier, with characters, "powerup:" cards and the achievement keys.

#include <string>

#include "core/settings/settings_file.hpp"

namespace quillon {

class UnlockStore {
 public:
  static constexpr const char* FILE_NAME = "QUILLON_UNLOCKS.cfg";
  static constexpr const char* POWERUP_PREFIX = "powerup:";

  // Whether key is stored as true in the account's section; false for an empty account.
  static bool owns(const std::string& account, const std::string& key);
  // Stores true and saves. False when the account or key cannot be stored, or the save failed.
  static bool record(const std::string& account, const std::string& key);

  // The loaded file, for the achievement lists; save() writes it, or, while a ProgressChange
  // is open, leaves that to the change's commit and returns true.
  static SettingsFile& config();
  static bool save();

  // Both drop the loaded copy: the next use reads the file from disk.
  static void reload();
  static void forget_cache();
  static std::string path();
};

}  // namespace quillon
