/*
 * Turns two build macros into values, defaulting to no version and not beta.
 */
#include "core/platform/build_info.hpp"

#ifndef QUILLON_VERSION
#define QUILLON_VERSION ""
#endif

#ifndef QUILLON_BETA
#define QUILLON_BETA 0
#endif

namespace quillon {

std::string BuildInfo::version() { return QUILLON_VERSION; }

bool BuildInfo::is_beta() { return QUILLON_BETA != 0; }

}  // namespace quillon
