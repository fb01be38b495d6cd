/*
 * Follows the sign-in screen from its provider buttons to the main menu, with fakes standing in
 * for the providers that answer later. A tap begins a provider and the status line shows the wait
 * until the test emits the result. Success stores a session and opens the menu after the fade,
 * while failure shows a reason and frees the button for another try. A session that already exists
 * skips the screen altogether.
 */
#include "ui/front/sign_in_screen.hpp"

#include <gtest/gtest.h>

#include "core/account/play_games_auth.hpp"
#include "core/platform/game_services_plugin.hpp"
#include "core/platform/plugin_registry.hpp"
#include "engine/button.hpp"
#include "support/front_fixture.hpp"
#include "ui/front/main_menu.hpp"

namespace quillon::testing {
namespace {

// Answers only when the test says so, with what the test says.
class ScriptedProvider : public AuthProvider {
 public:
  std::string provider_id() const override { return "scripted"; }
  std::string button_label() const override { return "Scripted"; }
  bool is_available() const override { return true; }
  // Counts and returns without emitting completed, which keeps the screen busy until the test
  // emits it.
  void begin() override { ++begun; }
  int begun = 0;
};

// A device that has the game-services plugin; it answers when the test says so.
class FakeGameServices : public GameServicesPlugin {
 public:
  bool is_available() const override { return true; }
  void sign_in() override { ++requests; }
  int requests = 0;
};

class SignInScreenTest : public FrontTest {
 protected:
  // The order matters: Play Games gets index 0 and the scripted provider index 1, the number
  // passed to choose(). The raw pointer is taken before the move because the screen then owns the
  // provider, so it may be used only while that screen lives.
  SignInScreen& open_with_scripted() {
    std::vector<std::unique_ptr<AuthProvider>> providers;
    providers.push_back(std::make_unique<PlayGamesAuth>());
    auto owned = std::make_unique<ScriptedProvider>();
    scripted = owned.get();
    providers.push_back(std::move(owned));
    return harness.open<SignInScreen>(std::move(providers));
  }
  bool enabled(const std::string& name) { return !harness.find_as<Button>(name)->disabled(); }
  ScriptedProvider* scripted = nullptr;
};

TEST_F(SignInScreenTest, ASignedInAccountGoesStraightToTheMenu) {
  sign_in();
  auto& screen = harness.open<SignInScreen>();
  EXPECT_TRUE(screen.is_skipped());
  EXPECT_EQ(harness.find("ProviderButton_guest"), nullptr) << "nothing is built";
  harness.step();
  EXPECT_NE(screen_as<MainMenu>(), nullptr);
}

TEST_F(SignInScreenTest, TheGuestIsSignedInAndTheMenuFollowsTheFade) {
  harness.open<SignInScreen>();
  EXPECT_EQ(harness.text("SignInStatus"), SignInScreen::WELCOME);
  EXPECT_EQ(harness.text("ProviderButton_play_games"), "Sign in with Google Play");
  EXPECT_FALSE(enabled("ProviderButton_play_games")) << "no game-services plugin here";
  // The expected reason is taken from a fresh PlayGamesAuth, so a change of wording needs no
  // change here.
  EXPECT_EQ(harness.text("ProviderReason_play_games"), PlayGamesAuth().unavailable_reason());
  harness.tap("ProviderButton_guest");
  EXPECT_EQ(harness.text("SignInStatus"), "Signed in as Guest");
  EXPECT_TRUE(UserSession::is_guest());
  // Runs slightly past the fade, since the menu is opened only when it ends.
  harness.run_for(SignInScreen::FADE_OUT + 0.05);
  EXPECT_NE(screen_as<MainMenu>(), nullptr);
}

TEST_F(SignInScreenTest, TheDeviceAccountStandsBetweenGooglePlayAndTheGuestAndEarns) {
  harness.open<SignInScreen>();
  // Top to bottom: Google Play with the reason it cannot be used here, this device, the guest.
  float last_top = -1.0f;
  for (const char* name : {"ProviderButton_play_games", "ProviderReason_play_games", "ProviderButton_device",
                           "ProviderButton_guest"}) {
    Node* node = harness.find(name);
    ASSERT_NE(node, nullptr) << name;
    // The comparison is strict, so two nodes on one row fail as well. Starting from -1 lets the
    // first node sit at y 0.
    EXPECT_GT(node->global_rect().position.y, last_top) << name;
    last_top = node->global_rect().position.y;
  }
  EXPECT_EQ(harness.find("ProviderReason_device"), nullptr) << "always available here";
  EXPECT_EQ(harness.text("ProviderButton_device"), "Keep my progress on this device");
  harness.tap("ProviderButton_device");
  EXPECT_EQ(harness.text("SignInStatus"), "Signed in as Player");
  EXPECT_EQ(UserSession::kind(), "device");
  // Unlike a mere label, the kind of account decides whether credits can be earned; the wallet
  // then starts at 0.
  EXPECT_TRUE(CreditWallet::can_earn());
  harness.run_for(SignInScreen::FADE_OUT + 0.05);
  ASSERT_NE(screen_as<MainMenu>(), nullptr);
  EXPECT_EQ(harness.text("WalletButton"), "Player   0");
}

TEST_F(SignInScreenTest, ACancelledSignInShowsItsReasonAndStoresNothing) {
  auto& screen = open_with_scripted();
  harness.tap("ProviderButton_scripted");
  EXPECT_EQ(harness.text("SignInStatus"), "Signing in...");
  EXPECT_FALSE(enabled("ProviderButton_scripted"));
  // The repeat is tried twice, through the disabled button and through choose() directly, so the
  // screen itself has to refuse it and not rely on the button alone.
  harness.tap("ProviderButton_scripted");
  screen.choose(1);
  EXPECT_EQ(scripted->begun, 1) << "a second press while busy does nothing";

  scripted->completed.emit(false, {}, "Sign-in was cancelled.");
  harness.step();
  EXPECT_EQ(harness.text("SignInStatus"), "Sign-in was cancelled.");
  EXPECT_TRUE(enabled("ProviderButton_scripted"));
  EXPECT_FALSE(enabled("ProviderButton_play_games")) << "an unavailable provider stays disabled";
  EXPECT_FALSE(UserSession::has_session());
  // A failed attempt must leave no session in memory and no session file on disk.
  EXPECT_FALSE(storage_has(UserSession::FILE_NAME));

  harness.tap("ProviderButton_scripted");
  // The provider reports success, but the record has only a display name. The screen must treat
  // the refusal as a failure and stay open.
  scripted->completed.emit(true, {{"display_name", "No id"}}, "");
  harness.step();
  EXPECT_EQ(harness.text("SignInStatus"), "That did not work. Try again.") << "adopt refuses a record without an id";
  EXPECT_FALSE(screen.is_leaving());
  // Two attempts have been made by now, so a listener left behind by either would be counted here.
  EXPECT_EQ(scripted->completed.listener_count(), 0u) << "each listener hears one delivery";
}

TEST_F(SignInScreenTest, PlayGamesSignsInThroughThePluginOfTheDevice) {
  auto plugin = std::make_shared<FakeGameServices>();
  // Registered before the screen opens, so that the button is enabled and has no reason line from
  // the start.
  PluginRegistry::add(GameServicesPlugin::NAME, plugin);
  harness.open<SignInScreen>();
  EXPECT_TRUE(enabled("ProviderButton_play_games"));
  EXPECT_EQ(harness.find("ProviderReason_play_games"), nullptr);
  harness.tap("ProviderButton_play_games");
  EXPECT_EQ(plugin->requests, 1);
  EXPECT_EQ(harness.text("SignInStatus"), "Signing in...");
  // Carries success, the player's id, the display name and an empty reason; the name ends up in
  // the status line.
  plugin->sign_in_finished.emit(true, "g-4711", "Ada", "");
  harness.step();
  EXPECT_EQ(harness.text("SignInStatus"), "Signed in as Ada");
  EXPECT_EQ(UserSession::kind(), "play_games");
  harness.run_for(SignInScreen::FADE_OUT + 0.05);
  EXPECT_NE(screen_as<MainMenu>(), nullptr);
  // The registry is static, and other tests expect no plugin. The checks above are EXPECTs, which
  // do not return early, so a failed one still reaches this line.
  PluginRegistry::remove(GameServicesPlugin::NAME);
}

}  // namespace
}  // namespace quillon::testing
