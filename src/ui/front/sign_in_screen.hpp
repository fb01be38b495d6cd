#pragma once
// Asks who is playing: one button per sign-in provider, the status line that tells how
// it went, and on success the main menu. Owns its providers for as long as it is up, so
// a provider is never dropped inside its own report. Skipped when an account is signed in.

#include <memory>
#include <string>
#include <vector>

#include "core/account/auth_provider.hpp"
#include "engine/node.hpp"

namespace quillon {

class Button;
class Label;
class VBox;

class SignInScreen : public Node {
 public:
  static constexpr double FADE_IN = 0.35;
  static constexpr double FADE_OUT = 0.3;
  static constexpr const char* LOGO_PATH = "assets/branding/logo_splash.png";
  static constexpr const char* WELCOME = "Sign in to save your progress, or play as a guest.";

  // Without providers it asks the session for the usual ones.
  explicit SignInScreen(std::vector<std::unique_ptr<AuthProvider>> providers = {});
  ~SignInScreen() override;

  bool is_skipped() const { return skipped_; }
  bool is_busy() const { return busy_; }
  bool is_leaving() const { return leaving_; }
  // Starts the provider at this index, as its button does.
  void choose(std::size_t index);

  // The name of a provider's button and of the line under it.
  static std::string button_name(const AuthProvider& provider);
  static std::string reason_name(const AuthProvider& provider);

 protected:
  void entered_tree() override;

 private:
  struct Choice {
    std::unique_ptr<AuthProvider> provider;
    Button* button = nullptr;
    bool live = false;
  };

  void on_completed(bool success, const AccountRecord& account, const std::string& reason);
  void set_live_enabled(bool enabled);

  std::vector<Choice> choices_;
  VBox* content_ = nullptr;
  Label* status_ = nullptr;
  AuthProvider* running_ = nullptr;
  std::size_t connection_ = 0;
  bool skipped_ = false;
  bool busy_ = false;
  bool leaving_ = false;
};

}  // namespace quillon
