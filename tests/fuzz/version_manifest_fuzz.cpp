// Release manifests as any server, or anyone between it and the phone, might answer.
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
  check.finished.connect([](bool, const std::string&, const std::string& url) {
    if (!url.empty() && url.rfind("https:", 0) != 0) __builtin_trap();
  });
  check.start();
  return 0;
}
