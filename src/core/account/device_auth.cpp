/*
 * Signs in without asking the player anything: begin emits a fixed account record, or a failure
 * with the reason on Android. Availability rests on the platform alone, and both outcomes arrive
 * before begin returns.
 */
#include "core/account/device_auth.hpp"

#include "core/platform/os_info.hpp"

namespace quillon {

bool DeviceAuth::offered() { return !OsInfo::is_android(); }

bool DeviceAuth::is_available() const { return offered(); }

std::string DeviceAuth::unavailable_reason() const {
  if (is_available()) return {};
  return "On Android, sign in with Google Play to keep your progress.";
}

void DeviceAuth::begin() {
  if (!is_available()) {
    completed.emit(false, {}, unavailable_reason());
    return;
  }
  const AccountRecord account{{"id", ACCOUNT_ID}, {"display_name", DISPLAY_NAME}, {"kind", KIND}};
  completed.emit(true, account, "");
}

}  // namespace quillon
