#pragma once
// printf-style formatting into a std::string. The rule book writes its messages as
// printf templates ("%s draws %d"), and the compiler checks every call against them.

#include <string>
#include <string_view>
#include <vector>

namespace quillon {

std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

// The parts with the separator between each two of them.
std::string join(const std::vector<std::string>& parts, std::string_view separator);

}  // namespace quillon
