#pragma once
// The device's game-services plugin as the sign-in code sees it: whether it can be used,
// a sign-in request, and later one result per request. Registered as NAME.

#include <string>

#include "core/platform/plugin.hpp"
#include "core/base/signal.hpp"

namespace quillon {

class GameServicesPlugin : public Plugin {
 public:
  static constexpr const char* NAME = "GameServices";

  virtual bool is_available() const = 0;
  // The result arrives later through sign_in_finished, raised on the main thread.
  virtual void sign_in() = 0;

  // success, player identifier, display name, reason (for a failure).
  Signal<bool, const std::string&, const std::string&, const std::string&> sign_in_finished;
};

}  // namespace quillon
