/*
 * Judges an address by its characters alone: the scheme in either letter case, the first character
 * of the host, then a scan of the whole text.
 */
#include "core/online/http_client.hpp"

#include <string_view>

namespace quillon {

bool HttpClient::is_https_address(const std::string& url) {
  static constexpr std::string_view SCHEME = "https://";
  // The bare scheme has 8 characters, so at least 9 are needed before url[8] is read below.
  if (url.size() <= SCHEME.size()) return false;
  for (std::size_t i = 0; i < SCHEME.size(); ++i) {
    const char c = url[i];
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != SCHEME[i]) return false;
  }
  const char host_start = url[SCHEME.size()];
  if (host_start == '/' || host_start == '?' || host_start == '#' || host_start == '@')
    return false;
  for (const char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7f || c == '\\') return false;
  }
  return true;
}

}  // namespace quillon
