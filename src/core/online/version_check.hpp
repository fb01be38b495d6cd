#pragma once
// Asks the release manifest whether a newer release exists for this build's channel and
// says so once, through finished. Any failure reads as no newer release and is never
// shown. The object may be dropped at any time, even inside its own finished handler;
// a response that arrives after that reaches no one.

#include <memory>
#include <string>

#include "core/platform/build_info.hpp"
#include "core/base/signal.hpp"

namespace quillon {

class HttpClient;

class VersionCheck {
 public:
  static constexpr double TIMEOUT_SECONDS = 4.0;
  static constexpr const char* MANIFEST_URL = "https://quillon.game/releases/manifest.json";
  static constexpr const char* FALLBACK_PAGE = "https://quillon.game/download";

  struct Settings {
    std::string manifest_url = MANIFEST_URL;
    // Offered when the manifest names no usable download page.
    std::string fallback_page = FALLBACK_PAGE;
    std::string version = BuildInfo::version();
    bool beta = BuildInfo::is_beta();
  };

  // The client must outlive start().
  explicit VersionCheck(HttpClient& client);
  VersionCheck(HttpClient& client, Settings settings);
  VersionCheck(const VersionCheck&) = delete;
  VersionCheck& operator=(const VersionCheck&) = delete;

  // Sends the request; a second call does nothing.
  void start();
  bool is_finished() const { return finished_; }

  // newer_available, latest, url: raised exactly once, and then every listener is let go.
  // latest and url are empty unless the manifest was read; url is always an https: address.
  Signal<bool, const std::string&, const std::string&> finished;

  // Compares dot-separated whole numbers; a missing position counts as 0, so 1.10 is
  // newer than 1.9 and 1.2 equals 1.2.0. False when either is empty.
  static bool is_newer(const std::string& latest, const std::string& mine);

 private:
  void on_manifest(int status, bool transferred, const std::string& body);
  void report(bool newer_available, const std::string& latest, const std::string& url);

  HttpClient& client_;
  Settings settings_;
  bool started_ = false;
  bool finished_ = false;
  // Callbacks hold a weak copy, so a response after this object is gone changes nothing.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace quillon
