#pragma once
// The first screen: logo, title, tagline, credit and version for a fixed hold while the
// music starts, the button vibration is set up and the version check asks whether a
// newer release exists; then the update offer if one was found, then the sign-in
// screen. Owns the HTTP client and the version check, which end with it.

#include <functional>
#include <memory>
#include <string>

#include "core/base/signal.hpp"
#include "core/online/http_client.hpp"
#include "core/online/version_check.hpp"
#include "engine/node.hpp"

namespace quillon {

class VBox;

class SplashScreen : public Node {
 public:
  static constexpr double HOLD_SECONDS = 5.0;
  static constexpr double FADE_IN = 0.7;
  static constexpr double FADE_OUT = 0.5;
  static constexpr const char* LOGO_PATH = "assets/branding/logo_splash.png";
  static constexpr const char* CREDIT_LINE = "A game by the Quillon team";

  // Without a client the real one (over libcurl) is used.
  explicit SplashScreen(std::unique_ptr<HttpClient> client = nullptr,
                        VersionCheck::Settings settings = VersionCheck::Settings());
  ~SplashScreen() override;

  double elapsed() const { return elapsed_; }
  bool is_leaving() const { return leaving_; }
  // The newer release remembered from the check; empty when none was reported in time.
  const std::string& offered_version() const { return latest_; }
  const std::string& offered_url() const { return url_; }

  // The offer's texts for a newer version, on this build's version and channel.
  static std::string offer_title(const std::string& latest);
  static std::string offer_body(const std::string& mine, bool beta);

  // What hands the download address to the system; the platform's browser by default.
  void set_url_opener(std::function<bool(const std::string&)> opener) { open_url_ = std::move(opener); }

  // Raised once, when the splash hands over to the sign-in screen.
  Signal<> left;

 protected:
  void entered_tree() override;
  void update(double seconds) override;

 private:
  void on_checked(bool newer_available, const std::string& latest, const std::string& url);
  void leave();
  void fade_out();

  std::unique_ptr<HttpClient> client_;
  std::unique_ptr<VersionCheck> check_;
  VersionCheck::Settings settings_;
  VBox* content_ = nullptr;
  double elapsed_ = 0.0;
  bool leaving_ = false;
  bool fading_out_ = false;
  std::string latest_;
  std::string url_;
  std::function<bool(const std::string&)> open_url_;
};

}  // namespace quillon
