#include "core/online/version_check.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/online/http_client.hpp"

namespace quillon {

namespace {

std::vector<std::string> split_at_dots(const std::string& text) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (true) {
    const auto dot = text.find('.', start);
    pieces.push_back(
        text.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) return pieces;
    start = dot + 1;
  }
}

// The leading digits of a piece without leading zeros; "" stands for 0. Compared as
// digit strings, so no version number is too long to compare.
std::string whole_number(const std::string& piece) {
  std::size_t end = 0;
  while (end < piece.size() && piece[end] >= '0' && piece[end] <= '9') ++end;
  std::size_t start = 0;
  while (start < end && piece[start] == '0') ++start;
  return piece.substr(start, end - start);
}

int compare_numbers(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

}  // namespace

VersionCheck::VersionCheck(HttpClient& client) : VersionCheck(client, Settings{}) {}

VersionCheck::VersionCheck(HttpClient& client, Settings settings)
    : client_(client), settings_(std::move(settings)) {}

bool VersionCheck::is_newer(const std::string& latest, const std::string& mine) {
  if (latest.empty() || mine.empty()) return false;
  const auto theirs = split_at_dots(latest);
  const auto ours = split_at_dots(mine);
  const std::size_t length = std::max(theirs.size(), ours.size());
  for (std::size_t i = 0; i < length; ++i) {
    const std::string a = i < theirs.size() ? whole_number(theirs[i]) : "";
    const std::string b = i < ours.size() ? whole_number(ours[i]) : "";
    const int order = compare_numbers(a, b);
    if (order != 0) return order > 0;
  }
  return false;
}

void VersionCheck::start() {
  if (started_) return;
  started_ = true;
  if (!HttpClient::is_https_address(settings_.manifest_url)) {
    report(false, "", "");
    return;
  }
  std::weak_ptr<int> alive = alive_;
  const bool sent = client_.get(settings_.manifest_url, TIMEOUT_SECONDS,
                                [this, alive](const HttpClient::Response& response) {
                                  if (alive.expired()) return;
                                  on_manifest(response.status, response.transferred, response.body);
                                });
  // A refused request has no callback; this object may not even be here any more if a
  // client answered within get and a listener dropped it.
  if (!sent && !alive.expired() && !finished_) report(false, "", "");
}

void VersionCheck::on_manifest(int status, bool transferred, const std::string& body) {
  if (!transferred || status != 200) {
    report(false, "", "");
    return;
  }
  const auto manifest = nlohmann::json::parse(body, nullptr, false);
  if (manifest.is_discarded() || !manifest.is_object()) {
    report(false, "", "");
    return;
  }
  const auto channel = manifest.find(settings_.beta ? "beta" : "stable");
  if (channel == manifest.end() || !channel->is_object()) {
    report(false, "", "");
    return;
  }
  std::string latest;
  if (const auto version = channel->find("version");
      version != channel->end() && version->is_string()) {
    latest = version->get<std::string>();
  }
  // Only a secure page from the manifest is ever offered; anything else falls back to ours.
  std::string url = settings_.fallback_page;
  if (const auto page = channel->find("url"); page != channel->end() && page->is_string()) {
    const auto offered = page->get<std::string>();
    if (HttpClient::is_https_address(offered)) url = offered;
  }
  if (!HttpClient::is_https_address(url)) url.clear();
  report(is_newer(latest, settings_.version) && !url.empty(), latest, url);
}

void VersionCheck::report(bool newer_available, const std::string& latest, const std::string& url) {
  if (finished_) return;
  finished_ = true;
  // Raised from a local copy, so a listener may drop this object while it runs.
  Signal<bool, const std::string&, const std::string&> listeners = std::move(finished);
  finished = {};
  listeners.emit(newer_available, latest, url);
}

}  // namespace quillon
