/*
 * Makes a fresh guest identifier for every sign-in and reports it at once.
 */
#include "core/account/guest_auth.hpp"

#include "core/base/clock.hpp"
#include "core/base/format.hpp"
#include "core/base/rng.hpp"

namespace quillon {

std::string GuestAuth::new_guest_id() {
  Rng rng;
  // Separates guests made within the same second, unless they draw the same number; 42 is written
  // as 0042.
  const auto suffix = rng.randi_range(0, 9999);
  return format("guest-%lld-%04lld", static_cast<long long>(Clock::unix_seconds()),
                static_cast<long long>(suffix));
}

void GuestAuth::begin() {
  const AccountRecord account{{"id", new_guest_id()}, {"display_name", "Guest"}, {"kind", KIND}};
  completed.emit(true, account, "");
}

}  // namespace quillon
