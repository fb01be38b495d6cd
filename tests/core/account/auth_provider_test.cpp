/*
 * Checks the sign-in providers through their one shared contract: begin starts an attempt and the
 * completed signal reports success, an account record and a reason. The base, guest and device
 * providers answer before begin returns, while Google Play waits for a plugin found in
 * PluginRegistry. A fake plugin lets the tests decide when that answer arrives and what it says.
 * Successful guest and device records are also handed to UserSession to show that it accepts them.
 */
#include "core/account/auth_provider.hpp"

#include <gtest/gtest.h>

#include <regex>

#include "support/accounts_fixture.hpp"
#include "core/base/clock.hpp"
#include "core/platform/game_services_plugin.hpp"
#include "core/account/device_auth.hpp"
#include "core/account/guest_auth.hpp"
#include "core/account/play_games_auth.hpp"
#include "core/platform/plugin_registry.hpp"

namespace quillon {
namespace {

// Holds the latest result and counts the results, so a test can tell a missing or doubled answer
// from a wrong one.
struct Outcome {
  int calls = 0;
  bool success = false;
  AccountRecord account;
  std::string reason;
};

// The listener keeps a reference to the outcome, so the outcome must still exist whenever the
// provider completes.
void listen(AuthProvider& provider, Outcome& outcome) {
  provider.completed.connect(
      [&outcome](bool success, const AccountRecord& account, const std::string& reason) {
        ++outcome.calls;
        outcome.success = success;
        outcome.account = account;
        outcome.reason = reason;
      });
}

// A request is only counted here. The answer comes when the test calls deliver, which leaves room
// to check the state in between.
class FakeGameServices : public GameServicesPlugin {
 public:
  bool is_available() const override { return available; }
  void sign_in() override { ++requests; }
  void deliver(bool success, const std::string& id, const std::string& name,
               const std::string& reason) {
    sign_in_finished.emit(success, id, name, reason);
  }
  bool available = true;
  int requests = 0;
};

// The registry is shared by the whole process, so the plugin is taken out after each test and the
// next one starts without game services.
class AuthTest : public testing::AccountsTest {
 protected:
  ~AuthTest() override { PluginRegistry::remove(GameServicesPlugin::NAME); }

  // The test gets the same object that the registry holds, so a change to its fields is seen by
  // the provider at once. Installing again puts a new plugin in place of the old one.
  std::shared_ptr<FakeGameServices> install_plugin() {
    auto plugin = std::make_shared<FakeGameServices>();
    PluginRegistry::add(GameServicesPlugin::NAME, plugin);
    return plugin;
  }
};

// A provider that does not override begin still completes, with a failure, so a caller waiting for
// an answer is not left hanging.
TEST_F(AuthTest, TheBaseProviderOffersNothingAndFailsToSignIn) {
  AuthProvider provider;
  EXPECT_EQ(provider.provider_id(), "");
  EXPECT_FALSE(provider.is_available());
  EXPECT_EQ(provider.unavailable_reason(), "");
  Outcome outcome;
  listen(provider, outcome);
  provider.begin();
  EXPECT_EQ(outcome.calls, 1);
  EXPECT_FALSE(outcome.success);
  EXPECT_TRUE(outcome.account.empty());
  EXPECT_EQ(outcome.reason, "This sign-in method is not implemented.");
}

TEST_F(AuthTest, AGuestIsSignedInBeforeBeginReturnsWithAFreshGuestIdentifier) {
  GuestAuth guest;
  EXPECT_EQ(guest.provider_id(), GuestAuth::KIND);
  EXPECT_EQ(guest.button_label(), "Continue as guest");
  EXPECT_TRUE(guest.is_available());
  EXPECT_EQ(guest.unavailable_reason(), "");
  Outcome outcome;
  listen(guest, outcome);
  guest.begin();
  ASSERT_EQ(outcome.calls, 1);
  EXPECT_TRUE(outcome.success);
  EXPECT_EQ(outcome.reason, "");
  // The identifier is built from the fixed test time and four more digits, which is why the
  // pattern can spell out the seconds.
  EXPECT_TRUE(std::regex_match(outcome.account["id"], std::regex("guest-1700000000-[0-9]{4}")))
      << outcome.account["id"];
  EXPECT_EQ(outcome.account["display_name"], "Guest");
  EXPECT_EQ(outcome.account["kind"], "guest");
  ASSERT_TRUE(UserSession::adopt(outcome.account));
  EXPECT_TRUE(UserSession::is_guest());
}

TEST_F(AuthTest, TheDeviceAccountSignsInAtOnceAndIsTheSameAccountEveryTime) {
  DeviceAuth device;
  EXPECT_EQ(device.provider_id(), "device");
  EXPECT_EQ(device.button_label(), "Keep my progress on this device");
  // The tests run on a desktop system, which has no game services.
  EXPECT_TRUE(device.is_available());
  EXPECT_EQ(device.unavailable_reason(), "");
  Outcome outcome;
  listen(device, outcome);
  device.begin();
  ASSERT_EQ(outcome.calls, 1) << "answers within begin";
  EXPECT_TRUE(outcome.success);
  EXPECT_EQ(outcome.reason, "");
  // The identifier is a constant, with no time or random part. That is what lets the same account
  // be found again later.
  const AccountRecord expected{{"id", "device"}, {"display_name", "Player"}, {"kind", "device"}};
  EXPECT_EQ(outcome.account, expected);
  ASSERT_TRUE(UserSession::adopt(outcome.account));
  EXPECT_FALSE(UserSession::is_guest());

  // After a guest, after signing out, on a later day: the one account of this device.
  Clock::set_fixed(NOW + 86400 * 3);
  GuestAuth guest;
  Outcome as_guest;
  listen(guest, as_guest);
  guest.begin();
  ASSERT_TRUE(UserSession::adopt(as_guest.account));
  EXPECT_NE(UserSession::account_id(), "device");
  UserSession::sign_out();
  // The same listener is still connected, so this second attempt raises the count to 2 and
  // overwrites the first record.
  device.begin();
  EXPECT_EQ(outcome.calls, 2);
  EXPECT_EQ(outcome.account, expected);
}

// There are two ways to be unavailable: no plugin registered, or a plugin that says it is not
// ready. In both, begin fails at once, and the second must not send the plugin a request.
TEST_F(AuthTest, GooglePlayWithoutThePluginIsUnavailableAndSaysWhy) {
  PlayGamesAuth play;
  EXPECT_EQ(play.provider_id(), "play_games");
  EXPECT_EQ(play.button_label(), "Sign in with Google Play");
  EXPECT_FALSE(play.is_available());
  // The tests run on a desktop system, never on Android.
  EXPECT_EQ(play.unavailable_reason(), "Google Play sign-in only works on an Android device.");
  Outcome outcome;
  listen(play, outcome);
  play.begin();
  EXPECT_EQ(outcome.calls, 1);
  EXPECT_FALSE(outcome.success);
  EXPECT_EQ(outcome.reason, play.unavailable_reason());

  auto plugin = install_plugin();
  plugin->available = false;
  EXPECT_FALSE(play.is_available());
  play.begin();
  EXPECT_EQ(outcome.calls, 2);
  EXPECT_EQ(plugin->requests, 0);
}

TEST_F(AuthTest, GooglePlayReportsThePluginsOneResultPerRequest) {
  struct Case {
    bool success;
    std::string id;
    std::string plugin_reason;
    bool expect_success;
    std::string expect_reason;
  };
  // A failure without a reason reads as a cancelled sign-in, and one with a reason passes it on
  // unchanged. A success without a player id is turned into a failure, because there would be no
  // account to keep.
  const std::vector<Case> cases = {
      {true, "g-777", "", true, ""},
      {false, "", "", false, "Sign-in was cancelled."},
      {false, "", "Network down.", false, "Network down."},
      {true, "", "", false, "Google Play did not return a player id."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expect_reason);
    auto plugin = install_plugin();
    PlayGamesAuth play;
    ASSERT_TRUE(play.is_available());
    EXPECT_EQ(play.unavailable_reason(), "");
    Outcome outcome;
    listen(play, outcome);
    play.begin();
    // Beginning twice before the answer sends two requests but keeps one listener. With two, a
    // single answer would be reported twice.
    play.begin();
    EXPECT_EQ(plugin->requests, 2);
    EXPECT_EQ(plugin->sign_in_finished.listener_count(), 1u)
        << "listens once however often it begins";
    EXPECT_EQ(outcome.calls, 0) << "nothing until the plugin answers";

    plugin->deliver(c.success, c.id, "Ada", c.plugin_reason);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.success, c.expect_success);
    EXPECT_EQ(outcome.reason, c.expect_reason);
    if (c.expect_success) {
      EXPECT_EQ(outcome.account,
                (AccountRecord{{"id", "g-777"}, {"display_name", "Ada"}, {"kind", "play_games"}}));
    } else {
      EXPECT_TRUE(outcome.account.empty());
    }
    // The provider disconnects once it has its answer, so a late delivery neither reports again
    // nor replaces the account.
    plugin->deliver(true, "late", "Late", "");
    EXPECT_EQ(outcome.calls, 1) << "one delivery per request";
    EXPECT_EQ(plugin->sign_in_finished.listener_count(), 0u);
  }
}

// The plugin outlives the provider here. If the connection stayed, the delivery at the end would
// call into a destroyed object.
TEST_F(AuthTest, AProviderDroppedWhileWaitingStopsListening) {
  auto plugin = install_plugin();
  {
    PlayGamesAuth play;
    play.begin();
    EXPECT_EQ(plugin->sign_in_finished.listener_count(), 1u);
  }
  EXPECT_EQ(plugin->sign_in_finished.listener_count(), 0u);
  plugin->deliver(true, "g-1", "A", "");
}

// A lookup by name alone finds any plugin, while find_as also checks the type and gives null on a
// mismatch, even when the name is the right one.
TEST_F(AuthTest, TheRegistryFindsPluginsByNameAndKind) {
  class OtherPlugin : public Plugin {};
  EXPECT_EQ(PluginRegistry::find("nothing"), nullptr);
  PluginRegistry::add("other", std::make_shared<OtherPlugin>());
  EXPECT_NE(PluginRegistry::find("other"), nullptr);
  EXPECT_EQ(PluginRegistry::find_as<GameServicesPlugin>("other"), nullptr);
  PluginRegistry::add(GameServicesPlugin::NAME, std::make_shared<OtherPlugin>());
  EXPECT_FALSE(PlayGamesAuth().is_available()) << "a plugin of the wrong kind is no plugin";
  // The fixture removes only the game services entry, so this one has to be taken out by the test
  // itself.
  PluginRegistry::remove("other");
  EXPECT_EQ(PluginRegistry::find("other"), nullptr);
}

}  // namespace
}  // namespace quillon
