#pragma once
// A headless application with a fresh storage folder for each front-end test, every
// account cache started afresh, and the match screen's factory and the hand-over record
// put back afterwards. Helpers sign in the usual kinds of player.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/account/user_session.hpp"
#include "core/profile/achievement_provider.hpp"
#include "core/profile/credit_wallet.hpp"
#include "core/profile/unlock_store.hpp"
#include "core/settings/user_prefs.hpp"
#include "engine/button.hpp"
#include "support/app_harness.hpp"
#include "ui/widgets/game_handoff.hpp"
#include "ui/screen_router.hpp"

namespace quillon::testing {

class FrontTest : public ::testing::Test {
 public:
  FrontTest() { forget_caches(); }
  ~FrontTest() override {
    ScreenRouter::set_match_factory({});
    GameHandoff::take();
    forget_caches();
  }

  static void forget_caches() {
    UserSession::forget_cache();
    CreditWallet::forget_cache();
    UnlockStore::forget_cache();
    UserPrefs::forget_cache();
  }

  static void sign_in(int credits = 0) {
    ASSERT_TRUE(UserSession::adopt({{"id", "g-player-1"}, {"kind", "play_games"}, {"display_name", "Ada"}}));
    if (credits > 0) {
      ASSERT_EQ(CreditWallet::bank(credits), credits);
    }
  }
  static void sign_in_on_device() {
    ASSERT_TRUE(UserSession::adopt({{"id", "device"}, {"kind", "device"}, {"display_name", "Player"}}));
  }
  static void sign_in_as_guest() {
    ASSERT_TRUE(UserSession::adopt({{"id", "guest-1700000000-0042"}, {"kind", "guest"}, {"display_name", "Guest"}}));
  }

  bool storage_has(const std::string& name) const { return std::filesystem::exists(harness.storage().file(name)); }
  std::string storage_text(const std::string& name) const {
    std::ifstream in(harness.storage().file(name));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Presses a button as a tap would, wherever the scrolling column has put it, then one frame.
  bool press_now(const std::string& name) { return press(name); }

 protected:
  bool press(const std::string& name) {
    auto* button = harness.find_as<Button>(name);
    if (button == nullptr) return false;
    button->press();
    harness.step();
    return true;
  }
  template <typename T>
  T* screen_as() {
    return dynamic_cast<T*>(harness.tree().screen());
  }

  AppHarness harness;
};

}  // namespace quillon::testing
