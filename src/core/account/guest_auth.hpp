#pragma once
// Playing as a guest: always available, signs in at once with a new guest identifier.
// A guest earns achievements but banks no credits.

#include <string>

#include "core/account/auth_provider.hpp"

namespace quillon {

class GuestAuth : public AuthProvider {
 public:
  static constexpr const char* KIND = "guest";

  std::string provider_id() const override { return KIND; }
  std::string button_label() const override { return "Continue as guest"; }
  bool is_available() const override { return true; }
  // Reports success before it returns.
  void begin() override;

  // "guest-", the Unix time in seconds, "-" and four zero-padded random digits.
  static std::string new_guest_id();
};

}  // namespace quillon
