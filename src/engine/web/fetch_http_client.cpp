#include "engine/web/fetch_http_client.hpp"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace quillon {

struct FetchHttpClient::Transfer {
  // Null once the client is gone: the answer is then dropped.
  FetchHttpClient* client = nullptr;
  Callback callback;
  // A request that fails at once may call back before emscripten_fetch returns.
  bool starting = true;
  bool done = false;
  // Closing reports a fetch that is not done once more, as aborted; that report is ignored.
  bool closing = false;

  static void finished(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    if (transfer->closing) return;
    if (FetchHttpClient* client = transfer->client) {
      std::erase(client->transfers_, transfer);
      client->queue_.post([alive = client->alive_, callback = std::move(transfer->callback),
                           response = response_of(*fetch)] {
        if (*alive) callback(response);
      });
    }
    transfer->closing = true;
    emscripten_fetch_close(fetch);
    transfer->done = true;
    if (!transfer->starting) delete transfer;
  }

  static HttpClient::Response response_of(const emscripten_fetch_t& fetch) {
    HttpClient::Response response;
    // Status 0 is the browser's word for no answer at all: offline, refused, timed out.
    if (fetch.status == 0) {
      response.error = "no answer from the server";
    } else if (fetch.numBytes > MAX_BODY_BYTES) {
      response.error = "the response is too large";
    } else {
      response.transferred = true;
      response.status = fetch.status;
      if (fetch.data != nullptr) response.body.assign(fetch.data, static_cast<std::size_t>(fetch.numBytes));
    }
    return response;
  }
};

FetchHttpClient::FetchHttpClient(MainThreadQueue& queue) : queue_(queue), alive_(std::make_shared<bool>(true)) {}

FetchHttpClient::~FetchHttpClient() {
  *alive_ = false;
  // Closing a running fetch would not stop the browser's request, whose answer would then
  // be written into freed memory: each is left to finish and its answer dropped.
  for (Transfer* transfer : transfers_) transfer->client = nullptr;
}

bool FetchHttpClient::get(const std::string& url, double timeout_seconds, Callback callback) {
  if (!callback || !HttpClient::is_https_address(url)) return false;
  const double seconds = std::isfinite(timeout_seconds) ? std::clamp(timeout_seconds, 0.001, 600.0) : 600.0;

  emscripten_fetch_attr_t attributes;
  emscripten_fetch_attr_init(&attributes);
  std::strcpy(attributes.requestMethod, "GET");
  attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
  attributes.timeoutMSecs = static_cast<unsigned long>(std::max(1L, std::lround(seconds * 1000.0)));
  attributes.onsuccess = &Transfer::finished;
  attributes.onerror = &Transfer::finished;

  auto* transfer = new Transfer{this, std::move(callback)};
  attributes.userData = transfer;
  transfers_.push_back(transfer);
  emscripten_fetch_t* fetch = emscripten_fetch(&attributes, url.c_str());
  transfer->starting = false;
  if (transfer->done) {
    delete transfer;
    return true;
  }
  if (fetch == nullptr) {
    std::erase(transfers_, transfer);
    delete transfer;
    return false;
  }
  return true;
}

}  // namespace quillon
