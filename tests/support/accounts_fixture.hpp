/*
 * Gives accounts tests surroundings they control: time stands at NOW and achievement calls land in
 * lists a test can read. The constructor installs both and the destructor takes them out, while
 * the storage member covers the whole life of the fixture.
 */
#pragma once
// A fresh private folder, a stopped clock and a recording achievement back end for
// each accounts test, all put back afterwards.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/profile/achievement_provider.hpp"
#include "core/base/clock.hpp"
#include "core/profile/credit_wallet.hpp"
#include "support/storage_scope.hpp"
#include "core/profile/unlock_store.hpp"
#include "core/account/user_session.hpp"
#include "support/log_capture.hpp"

namespace quillon::testing {

class RecordingAchievements : public AchievementProvider {
 public:
  std::string provider_id() const override { return "recording"; }
  bool is_available() const override { return true; }
  void unlock(const std::string& play_id) override { unlocked.push_back(play_id); }
  void set_steps(const std::string& play_id, int steps) override {
    // Every call is appended, repeats included, so a test can check order and count.
    steps_set.emplace_back(play_id, steps);
  }

  std::vector<std::string> unlocked;
  std::vector<std::pair<std::string, int>> steps_set;
};

class AccountsTest : public ::testing::Test {
 protected:
  // 2023-11-14 22:13:20 UTC.
  static constexpr std::int64_t NOW = 1700000000;

  AccountsTest() : back_end(std::make_shared<RecordingAchievements>()) {
    Clock::set_fixed(NOW);
    AchievementProvider::set_active(back_end);
  }
  ~AccountsTest() override {
    AchievementProvider::set_active(nullptr);
    Clock::use_system();
  }

  // A failed ASSERT here leaves only this helper; the calling test goes on.
  static void sign_in(const std::string& id = "g-player-1",
                      const std::string& kind = "play_games") {
    ASSERT_TRUE(UserSession::adopt({{"id", id}, {"kind", kind}, {"display_name", "Ada"}}));
  }
  // The number in the guest's id equals NOW.
  static void sign_in_as_guest() { sign_in("guest-1700000000-0042", "guest"); }

  // Declared first, so it is destroyed last, after the destructor has removed the back end.
  StorageScope storage;
  std::shared_ptr<RecordingAchievements> back_end;
};

}  // namespace quillon::testing
