/*
 * Holds the active back end in a single static slot that is filled on demand, so an empty slot
 * means the default is made at the next call of active().
 */
#include "core/profile/achievement_provider.hpp"

#include <utility>

#include "core/profile/local_achievements.hpp"

namespace quillon {

namespace {

std::shared_ptr<AchievementProvider>& installed() {
  static std::shared_ptr<AchievementProvider> provider;
  return provider;
}

}  // namespace

AchievementProvider& AchievementProvider::active() {
  if (!installed()) installed() = std::make_shared<LocalAchievements>();
  return *installed();
}

// Gives up the slot's share in the previous back end, so a reference obtained earlier from
// active() may no longer be valid afterwards.
void AchievementProvider::set_active(std::shared_ptr<AchievementProvider> provider) {
  installed() = std::move(provider);
}

}  // namespace quillon
