#pragma once
// The HTTP client of the web build, over the browser's own requests (emscripten fetch):
// HTTPS only, certificates checked by the browser, no threads. Each result is posted to
// the main-thread queue; dropping the client silences what is in flight.

#include <cstddef>
#include <memory>
#include <vector>

#include "core/online/http_client.hpp"
#include "core/platform/main_thread_queue.hpp"

namespace quillon {

class FetchHttpClient : public HttpClient {
 public:
  // Larger bodies are not ours (a manifest is a few hundred bytes); the transfer fails.
  static constexpr std::size_t MAX_BODY_BYTES = 1u << 20;

  explicit FetchHttpClient(MainThreadQueue& queue = MainThreadQueue::shared());
  ~FetchHttpClient() override;

  // Refused for an address that is not https:. A transfer still running when the client is
  // dropped never calls back.
  bool get(const std::string& url, double timeout_seconds, Callback callback) override;

  struct Transfer;

 private:
  MainThreadQueue& queue_;
  // Shared with the queued results, which check it before calling back.
  std::shared_ptr<bool> alive_;
  std::vector<Transfer*> transfers_;

  friend struct Transfer;
};

}  // namespace quillon
