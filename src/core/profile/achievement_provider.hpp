#pragma once
// An achievement back end: where earned achievements and progress are reported under
// their game-services identifiers. The game keeps its own record in the unlocks file;
// a back end only mirrors it. One back end is active at a time.

#include <memory>
#include <string>

namespace quillon {

class AchievementProvider {
 public:
  virtual ~AchievementProvider() = default;

  virtual std::string provider_id() const = 0;
  virtual bool is_available() const = 0;
  virtual void unlock(const std::string& play_id) = 0;
  virtual void set_steps(const std::string& play_id, int steps) = 0;

  // The installed back end; a LocalAchievements is made on first use.
  static AchievementProvider& active();
  // Installs another back end; null goes back to a LocalAchievements on next use.
  static void set_active(std::shared_ptr<AchievementProvider> provider);
};

}  // namespace quillon
