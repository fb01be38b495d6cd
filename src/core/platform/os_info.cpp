/*
 * Chosen at compile time; Android comes first because its compilers define __linux__ too.
 */
#include "core/platform/os_info.hpp"

namespace quillon {

std::string OsInfo::name() {
#if defined(__ANDROID__)
  return "Android";
#elif defined(__APPLE__)
  return "macOS";
#elif defined(__linux__)
  return "Linux";
#elif defined(_WIN32)
  return "Windows";
#else
  return "Other";
#endif
}

}  // namespace quillon
