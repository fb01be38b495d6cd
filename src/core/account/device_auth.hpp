#pragma once
// Keeping progress in this device's own storage, for the platforms that have no game
// services (the desktop and the browser). There is one such account per device, always
// under the same identifier, so signing out and choosing it again brings its progress
// back; deleting everything is what starts it afresh. Android leaves it out.

#include <string>

#include "core/account/auth_provider.hpp"

namespace quillon {

class DeviceAuth : public AuthProvider {
 public:
  static constexpr const char* KIND = "device";
  // The identifier of this device's account: a guest's begins "guest-" and a Google Play
  // Games player's is the one the game services give, so it meets neither.
  static constexpr const char* ACCOUNT_ID = "device";
  static constexpr const char* DISPLAY_NAME = "Player";

  std::string provider_id() const override { return KIND; }
  std::string button_label() const override { return "Keep my progress on this device"; }
  bool is_available() const override;
  std::string unavailable_reason() const override;
  // Reports before it returns: success with this device's account, or, where the provider
  // is not offered, failure with the reason.
  void begin() override;

  // Whether the sign-in screen offers it on this platform.
  static bool offered();
};

}  // namespace quillon
