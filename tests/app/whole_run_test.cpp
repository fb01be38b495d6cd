// One whole run of the application, headless with a fixed time step: splash, guest
// sign-in, menu, a two-player match played to its end, back to the menu, the store,
// the settings, how to play, and quitting; every settings file must parse afterwards.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/online/http_client.hpp"
#include "core/settings/settings_file.hpp"
#include "support/front_fixture.hpp"
#include "support/match_by_taps.hpp"
#include "ui/front/how_to_play.hpp"
#include "ui/front/main_menu.hpp"
#include "ui/front/sign_in_screen.hpp"
#include "ui/front/splash_screen.hpp"
#include "ui/front/store_panel.hpp"
#if __has_include("ui/match/game_screen.hpp")
#include "core/match/game_state.hpp"
#include "core/rules/character.hpp"
#include "ui/match/game_screen.hpp"
#endif

namespace quillon::testing {
namespace {

// As it is here: no network.
class OfflineHttpClient : public HttpClient {
 public:
  bool get(const std::string&, double, Callback) override { return false; }
};

constexpr double MATCH_TIME_LIMIT = 900.0;

// The match screen the menu opens leaves back to the menu, as in the game.
class WholeRunTest : public FrontTest {};

TEST_F(WholeRunTest, FromTheSplashThroughAMatchToQuitting) {
  harness.open_node(std::make_unique<SplashScreen>(std::make_unique<OfflineHttpClient>()));
  harness.run_for(SplashScreen::HOLD_SECONDS + SplashScreen::FADE_OUT + 0.1);
  ASSERT_NE(screen_as<SignInScreen>(), nullptr);
  ASSERT_TRUE(harness.tap("ProviderButton_guest"));
  harness.run_for(SignInScreen::FADE_OUT + 0.1);
  ASSERT_NE(screen_as<MainMenu>(), nullptr);

  press("FewerPlayersButton");
  press("FewerPlayersButton");
  ASSERT_EQ(harness.text("PlayerCountLabel"), "2 players");
  ASSERT_TRUE(press("StartButton"));
  harness.step();
  ASSERT_EQ(screen_as<MainMenu>(), nullptr) << "the match screen replaced the menu";

  bool back_at_menu = false;
  for (double played = 0.0; played < MATCH_TIME_LIMIT && !back_at_menu; played += 0.5) {
    back_at_menu = leave_if_over(harness);
    if (!back_at_menu) play_on(*this, harness);
    harness.run_for(0.5);
  }
  ASSERT_TRUE(back_at_menu) << "the match ended and offered the way back";
  ASSERT_NE(screen_as<MainMenu>(), nullptr);

  ASSERT_TRUE(harness.tap("WalletButton"));
  ASSERT_NE(harness.find("StorePanel"), nullptr);
  ASSERT_TRUE(harness.tap("CharactersTabButton"));
  ASSERT_TRUE(harness.tap("CloseButton"));
  ASSERT_EQ(harness.find("StorePanel"), nullptr);

  ASSERT_TRUE(harness.tap("SettingsButton"));
  ASSERT_TRUE(harness.tap("HintsSwitch"));
  ASSERT_TRUE(harness.tap("HowToPlayButton"));
  harness.step();
  ASSERT_NE(screen_as<HowToPlay>(), nullptr);
  ASSERT_TRUE(harness.tap("BackButton"));
  harness.step();
  ASSERT_NE(screen_as<MainMenu>(), nullptr);

  ASSERT_TRUE(harness.tap("QuitButton"));
  ASSERT_TRUE(harness.tap("ConfirmButton"));
  ASSERT_TRUE(harness.app().quit_requested());
  EXPECT_EQ(harness.app().run(), 0);

  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(harness.storage().path())) {
    if (entry.path().extension() != ".cfg") continue;
    ++files;
    SettingsFile file;
    EXPECT_FALSE(file.parse(storage_text(entry.path().filename().string())).has_value()) << entry.path();
  }
  EXPECT_GE(files, 3) << "preferences, account and unlocks at least";
}

}  // namespace
}  // namespace quillon::testing
