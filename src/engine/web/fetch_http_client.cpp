#include "engine/web/fetch_http_client.hpp"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace quillon {

struct FetchHttpClient::Transfer {
  FetchHttpClient* client = nullptr;
  Callback callback;
  emscripten_fetch_t* fetch = nullptr;
  // A request that fails at once may call back before emscripten_fetch returns.
  bool starting = true;
  bool done = false;

  static void finished(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    HttpClient::Response response;
    // Status 0 is the browser's word for no answer at all: offline, refused, timed out.
    if (fetch->status == 0) {
      response.error = "no answer from the server";
    } else if (fetch->numBytes > MAX_BODY_BYTES) {
      response.error = "the response is too large";
    } else {
      response.transferred = true;
      response.status = fetch->status;
      response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    }
    FetchHttpClient* client = transfer->client;
    std::erase(client->transfers_, transfer);
    client->queue_.post([alive = client->alive_, callback = std::move(transfer->callback),
                         response = std::move(response)] {
      if (*alive) callback(response);
    });
    emscripten_fetch_close(fetch);
    transfer->done = true;
    if (!transfer->starting) delete transfer;
  }
};

FetchHttpClient::FetchHttpClient(MainThreadQueue& queue) : queue_(queue), alive_(std::make_shared<bool>(true)) {}

FetchHttpClient::~FetchHttpClient() {
  *alive_ = false;
  // Closing a fetch that is still running aborts it without calling back.
  for (Transfer* transfer : transfers_) {
    emscripten_fetch_close(transfer->fetch);
    delete transfer;
  }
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

  auto* transfer = new Transfer{this, std::move(callback), nullptr};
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
  transfer->fetch = fetch;
  return true;
}

}  // namespace quillon
