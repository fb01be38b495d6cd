/*
 * Signs in through the game services plugin, which is looked up again on each call. begin connects
 * on_result to the plugin's signal and starts the sign-in; on_result disconnects and passes the
 * outcome on through completed. The plugin and connection are remembered together, so the listener
 * is removed from the object it was added to.
 */
#include "core/account/play_games_auth.hpp"

#include "core/platform/game_services_plugin.hpp"
#include "core/platform/os_info.hpp"
#include "core/platform/plugin_registry.hpp"

namespace quillon {

// The connected lambda captures this, so it must not outlive the provider.
PlayGamesAuth::~PlayGamesAuth() { stop_listening(); }

std::shared_ptr<GameServicesPlugin> PlayGamesAuth::plugin() {
  return PluginRegistry::find_as<GameServicesPlugin>(GameServicesPlugin::NAME);
}

bool PlayGamesAuth::is_available() const {
  const auto found = plugin();
  return found != nullptr && found->is_available();
}

std::string PlayGamesAuth::unavailable_reason() const {
  if (is_available()) return {};
  if (!OsInfo::is_android()) return "Google Play sign-in only works on an Android device.";
  return "This build does not include Google Play sign-in yet.";
}

void PlayGamesAuth::begin() {
  const auto found = plugin();
  if (found == nullptr || !found->is_available()) {
    completed.emit(false, {}, unavailable_reason());
    return;
  }
  // A second begin before the answer keeps the one listener, so a result is not handled twice; a
  // different plugin object takes the listener over.
  if (!listening_ || plugin_in_use_ != found) {
    stop_listening();
    plugin_in_use_ = found;
    listening_ = true;
    connection_ = found->sign_in_finished.connect(
        [this](bool success, const std::string& player_id, const std::string& display_name,
               const std::string& reason) { on_result(success, player_id, display_name, reason); });
  }
  // Called after connecting, so an answer given within this call is still heard.
  found->sign_in();
}

void PlayGamesAuth::stop_listening() {
  // The plugin itself is kept: this may run inside its own signal.
  if (listening_ && plugin_in_use_ != nullptr)
    plugin_in_use_->sign_in_finished.disconnect(connection_);
  listening_ = false;
  connection_ = 0;
}

void PlayGamesAuth::on_result(bool success, const std::string& player_id,
                              const std::string& display_name, const std::string& reason) {
  // One delivery only: the next begin listens again.
  stop_listening();
  if (!success) {
    completed.emit(false, {}, reason.empty() ? "Sign-in was cancelled." : reason);
    return;
  }
  // Success without an identifier becomes a failure, as the account record would have nothing to
  // identify it.
  if (player_id.empty()) {
    completed.emit(false, {}, "Google Play did not return a player id.");
    return;
  }
  completed.emit(true, {{"id", player_id}, {"display_name", display_name}, {"kind", KIND}}, "");
}

}  // namespace quillon
