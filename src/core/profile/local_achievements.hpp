#pragma once
// The back end of a build without game services: it keeps nothing and only notes each
// report in the debug log. Never available; the achievements screen reads the game's own
// record in the unlocks file, not a back end.

#include <string>

#include "core/profile/achievement_provider.hpp"

namespace quillon {

class LocalAchievements : public AchievementProvider {
 public:
  std::string provider_id() const override { return "local"; }
  bool is_available() const override { return false; }
  void unlock(const std::string& play_id) override;
  void set_steps(const std::string& play_id, int steps) override;
};

}  // namespace quillon
