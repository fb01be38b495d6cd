#pragma once
// Signing in with Google Play Games through the device's game-services plugin, found in
// the plugin registry. Without the plugin the button is disabled with a reason.

#include <memory>
#include <string>

#include "core/account/auth_provider.hpp"
#include "core/base/signal.hpp"

namespace quillon {

class GameServicesPlugin;

class PlayGamesAuth : public AuthProvider {
 public:
  static constexpr const char* KIND = "play_games";

  PlayGamesAuth() = default;
  ~PlayGamesAuth() override;

  std::string provider_id() const override { return KIND; }
  std::string button_label() const override { return "Sign in with Google Play"; }
  bool is_available() const override;
  std::string unavailable_reason() const override;
  // Unavailable: reports failure at once. Otherwise asks the plugin and reports when its
  // one result arrives; a second begin while waiting does not listen twice.
  void begin() override;

 private:
  static std::shared_ptr<GameServicesPlugin> plugin();
  void on_result(bool success, const std::string& player_id, const std::string& display_name,
                 const std::string& reason);
  void stop_listening();

  std::shared_ptr<GameServicesPlugin> plugin_in_use_;
  std::size_t connection_ = 0;
  bool listening_ = false;
};

}  // namespace quillon
