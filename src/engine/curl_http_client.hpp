#pragma once
// The real HTTP client, over libcurl: HTTPS only, with the server's certificate and host
// name verified, each transfer on a worker thread of its own and its result posted to
// the main-thread queue. Dropping the client cancels what is in flight and waits for it.

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/online/http_client.hpp"
#include "core/platform/main_thread_queue.hpp"

namespace quillon {

class CurlHttpClient : public HttpClient {
 public:
  // Larger bodies are not ours (a manifest is a few hundred bytes); the transfer fails.
  static constexpr std::size_t MAX_BODY_BYTES = 1u << 20;
  static constexpr long MAX_REDIRECTS = 5;

  explicit CurlHttpClient(MainThreadQueue& queue = MainThreadQueue::shared());
  ~CurlHttpClient() override;

  // Refused for an address that is not https: or when libcurl cannot be set up. A transfer
  // cancelled by dropping the client never calls back.
  bool get(const std::string& url, double timeout_seconds, Callback callback) override;

 private:
  struct Transfer;

  void join_finished_workers();

  MainThreadQueue& queue_;
  std::mutex mutex_;
  std::vector<std::shared_ptr<Transfer>> transfers_;
};

}  // namespace quillon
