#pragma once
// printf-style formatting into a std::string. The rule book writes its messages as
// printf templates ("%s draws %d"), and the compiler checks every call against them.

#include <string>

namespace quillon {

std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

}  // namespace quillon
