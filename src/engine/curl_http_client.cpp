/*
 * Runs each GET on a worker thread and posts the outcome to the main-thread queue. get() checks
 * the request, joins workers that have finished, then starts a thread that calls perform(). Client
 * and worker share a Transfer, which the worker reaches through a raw pointer, so the client keeps
 * it listed until the thread is joined. The mutex guards that list, and the destructor cancels
 * every transfer before waiting for them.
 */
#include "engine/curl_http_client.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <system_error>
#include <utility>

#include "core/platform/build_info.hpp"

namespace quillon {

namespace {

// What the worker and libcurl's callbacks share during one transfer.
struct Progress {
  // Atomic because the destructor sets it while the worker reads it; the other two fields are
  // touched only by the worker.
  std::atomic<bool> cancelled{false};
  std::string body;
  bool too_large = false;
};

bool curl_ready() {
  // The static runs the set-up once and keeps its result, so a failure is remembered too and get()
  // goes on refusing.
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ready;
}

size_t take_body(char* data, size_t size, size_t count, void* user) {
  auto* progress = static_cast<Progress*>(user);
  const size_t bytes = size * count;
  // Tested before appending, so the body never grows past the limit; one of exactly MAX_BODY_BYTES
  // still passes.
  if (progress->body.size() + bytes > CurlHttpClient::MAX_BODY_BYTES) {
    progress->too_large = true;
    return 0;  // anything but bytes aborts the transfer
  }
  progress->body.append(data, bytes);
  return bytes;
}

int check_cancelled(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // A nonzero result makes libcurl abort the transfer, so cancelling takes effect at the next
  // progress call.
  return static_cast<Progress*>(user)->cancelled.load() ? 1 : 0;
}

HttpClient::Response perform(const std::string& url, long timeout_ms, Progress& progress) {
  HttpClient::Response response;
  CURL* curl = curl_easy_init();
  if (curl == nullptr) {
    response.error = "could not start a transfer";
    return response;
  }
  // Starts empty so that the failure branch can tell whether libcurl wrote a message, and falls
  // back to the general text for the code if not.
  char error_text[CURL_ERROR_SIZE] = {0};
  const std::string agent = "Quillon/" + BuildInfo::version();
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error_text);
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  // Nothing but HTTPS, redirects included, and the peer must prove who it is.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, CurlHttpClient::MAX_REDIRECTS);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeout_ms);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeout_ms);
  // Signals cannot carry time-outs on a worker thread.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, take_body);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &progress);
  // libcurl leaves progress calls off by default; without this line check_cancelled() would not
  // run and a cancelled transfer would go on to its end or time-out.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, check_cancelled);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &progress);

  const CURLcode result = curl_easy_perform(curl);
  // This means the exchange completed, not that the server agreed: a 404 also arrives here, with
  // transferred true and status 404.
  if (result == CURLE_OK) {
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    response.transferred = true;
    response.status = static_cast<int>(status);
    response.body = std::move(progress.body);
  } else if (progress.too_large) {
    // Told apart by the flag, since libcurl itself would report only a failed write.
    response.error = "the response is too large";
  } else {
    response.error = error_text[0] != '\0' ? error_text : curl_easy_strerror(result);
  }
  curl_easy_cleanup(curl);
  return response;
}

}  // namespace

struct CurlHttpClient::Transfer {
  Progress progress;
  std::atomic<bool> done{false};
  std::thread worker;
};

CurlHttpClient::CurlHttpClient(MainThreadQueue& queue) : queue_(queue) {
  // The global set-up is not thread-safe, so it happens here, on the main thread.
  curl_ready();
}

CurlHttpClient::~CurlHttpClient() {
  std::vector<std::shared_ptr<Transfer>> transfers;
  {
    std::lock_guard lock(mutex_);
    transfers.swap(transfers_);
  }
  // All are flagged before any is joined, so the workers wind down side by side rather than one
  // after another.
  for (auto& transfer : transfers) transfer->progress.cancelled = true;
  for (auto& transfer : transfers) {
    if (transfer->worker.joinable()) transfer->worker.join();
  }
}

void CurlHttpClient::join_finished_workers() {
  std::vector<std::shared_ptr<Transfer>> finished;
  {
    std::lock_guard lock(mutex_);
    // Running transfers move to the front and finished ones to the tail: running A, done B,
    // running C becomes A, C, then B, and only B is taken out and joined.
    const auto split =
        std::stable_partition(transfers_.begin(), transfers_.end(),
                              [](const auto& transfer) { return !transfer->done.load(); });
    finished.assign(std::make_move_iterator(split), std::make_move_iterator(transfers_.end()));
    transfers_.erase(split, transfers_.end());
  }
  for (auto& transfer : finished) {
    if (transfer->worker.joinable()) transfer->worker.join();
  }
}

bool CurlHttpClient::get(const std::string& url, double timeout_seconds, Callback callback) {
  if (!callback || !HttpClient::is_https_address(url) || !curl_ready()) return false;
  join_finished_workers();

  // Zero or a negative value becomes 0.001 s, hence 1 ms; this matters because libcurl reads a
  // time-out of 0 as no limit. Infinity and NaN become 600 s.
  const double seconds =
      std::isfinite(timeout_seconds) ? std::clamp(timeout_seconds, 0.001, 600.0) : 600.0;
  const long timeout_ms = std::max(1L, std::lround(seconds * 1000.0));
  auto transfer = std::make_shared<Transfer>();
  // The worker captures the queue and not the client, so the posted closure, which owns its
  // callback and response, needs nothing from the client when it runs.
  MainThreadQueue* queue = &queue_;
  // The client keeps the transfer until its worker has been joined.
  Transfer* state = transfer.get();
  std::lock_guard lock(mutex_);
  try {
    transfer->worker =
        std::thread([state, queue, url, timeout_ms, callback = std::move(callback)]() mutable {
          HttpClient::Response response = perform(url, timeout_ms, state->progress);
          if (!state->progress.cancelled.load()) {
            queue->post([callback = std::move(callback), response = std::move(response)] {
              callback(response);
            });
          }
          // Set last: the worker no longer touches the Transfer after this, and joining it takes
          // hardly any time.
          state->done = true;
        });
  } catch (const std::system_error&) {
    return false;  // no thread to be had: the request cannot be sent
  }
  transfers_.push_back(std::move(transfer));
  return true;
}

}  // namespace quillon
