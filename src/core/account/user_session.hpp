#pragma once
// The one account signed in on this device, section "account" of QUILLON_ACCOUNT.cfg.
// Wallet, unlocks and achievements are stored under its identifier; signing out keeps
// them, so signing in to the same account again brings them back.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/account/auth_provider.hpp"

namespace quillon {

class UserSession {
 public:
  static constexpr const char* FILE_NAME = "QUILLON_ACCOUNT.cfg";
  static constexpr const char* SECTION = "account";
  static constexpr const char* DEFAULT_DISPLAY_NAME = "Player";

  static bool has_session();
  static std::string account_id();
  static std::string display_name();
  static std::string kind();
  static bool is_guest();
  // Unix time at which an account was first adopted on this device; 0 before that.
  static std::int64_t first_seen();

  // Makes the account the signed-in one. Refused, writing nothing, for a record without
  // an id or kind, or with an id that cannot name a section of the stored files.
  static bool adopt(const AccountRecord& account);
  static void sign_out();

  // New providers in the order the sign-in screen shows them: Google Play Games, this
  // device's own account where the platform offers it, the guest.
  static std::vector<std::unique_ptr<AuthProvider>> providers();

  static void forget_cache();
  static std::string path();
};

}  // namespace quillon
