#pragma once
// A way to sign in. The sign-in screen attaches to completed and then calls begin; a
// provider may report within begin itself, so listeners must be attached first. A
// provider must not be destroyed inside its own completed handler (screens defer that).

#include <map>
#include <string>

#include "core/base/signal.hpp"

namespace quillon {

// What a provider hands over on success: the string entries id, display_name and kind.
using AccountRecord = std::map<std::string, std::string>;

class AuthProvider {
 public:
  AuthProvider() = default;
  virtual ~AuthProvider() = default;
  AuthProvider(const AuthProvider&) = delete;
  AuthProvider& operator=(const AuthProvider&) = delete;

  virtual std::string provider_id() const { return {}; }
  virtual std::string button_label() const { return {}; }
  virtual bool is_available() const { return false; }
  // The sentence shown under a disabled button; empty when available.
  virtual std::string unavailable_reason() const { return {}; }
  // Starts a sign-in; the outcome arrives through completed, exactly once per call.
  virtual void begin();

  // success, the account record (empty on failure), the reason (empty on success).
  Signal<bool, const AccountRecord&, const std::string&> completed;
};

}  // namespace quillon
