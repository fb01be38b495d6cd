#include "core/base/format.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace quillon {
namespace {

// format writes the rules' own specifiers itself and leaves the rest to the C library, so
// every pattern must come out exactly as snprintf writes it.
TEST(Format, WritesWhatPrintfWrites) {
  char expected[1024];
  const std::string_view name = "Wild Bill";
  const auto check = [&](const std::string& made, const char* pattern, auto... args) {
    // The patterns are the table's own literals; the reference is the C library's reading.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::snprintf(expected, sizeof expected, pattern, args...);
#pragma GCC diagnostic pop
    EXPECT_EQ(made, expected) << pattern;
  };
  check(format("%s draws %d", "Kael", 2), "%s draws %d", "Kael", 2);
  check(format("%d%%, %d", -2147483647 - 1, 2147483647), "%d%%, %d", -2147483647 - 1, 2147483647);
  check(format("no specifier at all"), "no specifier at all");
  check(format("%s", ""), "%s", "");
  check(format("%.*s[color=%s]", static_cast<int>(name.size()), name.data(), "#e8ecf4"),
        "%.*s[color=%s]", static_cast<int>(name.size()), name.data(), "#e8ecf4");
  check(format("%.*s|", 3, "ab"), "%.*s|", 3, "ab");
  check(format("%.*s|", 0, "abc"), "%.*s|", 0, "abc");
  // Left to the C library, mixed with the simple ones before and after.
  check(format("%s %02d:%02x %+d %zu %s", "at", 7, 255, 3, std::size_t{12}, "end"),
        "%s %02d:%02x %+d %zu %s", "at", 7, 255, 3, std::size_t{12}, "end");
  check(format("%.2f %s", 0.125, "x"), "%.2f %s", 0.125, "x");
  check(format("%5s|%-3d|", "ab", 4), "%5s|%-3d|", "ab", 4);
  check(format("100%% — %s", "done"), "100%% — %s", "done");
  // Longer than the written-out line's buffer.
  const std::string long_name(700, 'x');
  check(format("%s draws %d", long_name.c_str(), 3), "%s draws %d", long_name.c_str(), 3);
}

}  // namespace
}  // namespace quillon
