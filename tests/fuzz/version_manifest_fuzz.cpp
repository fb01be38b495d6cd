// Release manifests as any server, or anyone between it and the phone, might answer.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/online/http_client.hpp"
#include "core/base/log.hpp"
#include "core/online/version_check.hpp"

namespace {

// Answers at once with the fuzzed body.
class CannedClient : public quillon::HttpClient {
 public:
  explicit CannedClient(std::string body) : body_(std::move(body)) {}
  bool get(const std::string&, double, Callback callback) override {
    Response response;
    response.transferred = true;
    response.status = 200;
    response.body = body_;
    callback(response);
    return true;
  }

 private:
  std::string body_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (quillon::Log::set_level(quillon::Log::Level::NONE), true);
  (void)quiet;
  CannedClient client(std::string(reinterpret_cast<const char*>(data), size));
  quillon::VersionCheck check(client, {"https://quillon.game/m.json", "https://quillon.game/d", "1.2.3", false});
  // Only a secure page may ever be offered. The scheme's case does not matter ("HTTPS://"
  // is as secure), so it is compared folded to lower case.
  check.finished.connect([](bool, const std::string&, const std::string& url) {
    if (url.empty()) return;
    std::string scheme = url.substr(0, 8);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "https://") __builtin_trap();
  });
  check.start();
  return 0;
}
