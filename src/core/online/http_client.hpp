#pragma once
// The one network service the game uses: a GET with a time-out whose result comes back
// later on the main thread. The platform layer supplies the real client; the core only
// sees this interface.

#include <functional>
#include <string>

namespace quillon {

class HttpClient {
 public:
  struct Response {
    // The transfer completed, whatever the status; false for no network, a refused or
    // unverifiable connection, a time-out or a body too large to be ours.
    bool transferred = false;
    int status = 0;
    std::string body;
    // What went wrong, for a log; empty when transferred.
    std::string error;
  };
  using Callback = std::function<void(const Response&)>;

  HttpClient() = default;
  virtual ~HttpClient() = default;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a GET. False when the request cannot even be sent (an address that is not
  // https:, no way to reach the network); the callback is then never called. Otherwise
  // the callback runs exactly once, on the main thread, through MainThreadQueue::shared().
  virtual bool get(const std::string& url, double timeout_seconds, Callback callback) = 0;

  // An https: address with a host and no blanks, control characters or backslashes, which
  // could make a browser or a client read it as something else.
  static bool is_https_address(const std::string& url);
};

}  // namespace quillon
