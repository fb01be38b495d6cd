/*
 * Writes each unlock and step count to the debug log as it arrives, without comparing it with
 * earlier reports or limiting it.
 */
#include "core/profile/local_achievements.hpp"

#include "core/base/format.hpp"
#include "core/base/log.hpp"

namespace quillon {

void LocalAchievements::unlock(const std::string& play_id) {
  Log::debug(format("Achievement unlocked locally: %s", play_id.c_str()));
}

void LocalAchievements::set_steps(const std::string& play_id, int steps) {
  Log::debug(format("Achievement progress locally: %s = %d", play_id.c_str(), steps));
}

}  // namespace quillon
