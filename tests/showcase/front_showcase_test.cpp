/*
 * Opens the screens around the match, such as sign-in, menu, store and settings, and checks that
 * each shows its key widget. These screens need an account, so the tests also check that the
 * made-up profile stays out of the real storage: once through the folder PrivateStorage reports
 * while a screen is open, and once through the files left after a command line shot.
 */
#include "showcase/front_showcase.hpp"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <tuple>

#include "core/account/user_session.hpp"
#include "core/platform/private_storage.hpp"
#include "support/app_harness.hpp"
#include "support/cli_run.hpp"
#include "support/log_capture.hpp"
#include "support/temp_folder.hpp"
#include "showcase/screen_catalog.hpp"

namespace quillon {
namespace {

using testing::AppHarness;

TEST(FrontShowcase, EveryScreenIsInTheCatalogueAndShowsWhatItIsFor) {
  testing::LogCapture quiet;
  AppHarness harness;
  // Read before any screen is opened, because an open showcase points PrivateStorage at another
  // folder; taken later, it would be no use for the comparison below.
  const std::string outside = PrivateStorage::folder();
  const std::vector<std::string> catalogue = ScreenCatalog::names();
  struct Case {
    const char* screen;
    const char* shows;
  };
  const Case cases[] = {
      {"splash", "SplashTitle"},
      {"update_offer", "ConfirmPanel"},
      {"signin", "ProviderButton_device"},
      {"menu", "StartButton"},
      {"menu_locked", "MenuLockImage"},
      {"menu_quit", "ConfirmPanel"},
      {"store_powerups", "CardPicture"},
      {"store_characters", "CharacterPicture"},
      {"store_focus", "CharacterPicture"},
      {"settings_menu", "DeleteAccountButton"},
      {"settings_match", "AbandonButton"},
      {"settings_delete", "ConfirmPanel"},
      {"how_to_play", "IntroText"},
      {"how_to_play_scrolled", "TerrainRow_road"},
      {"achievements", "Achievement_first_combat_win"},
      {"menu_continue", "ContinueDetail"},
      {"menu_saved_refused", "DiscardButton"},
      {"menu_seed", "SeedField"},
      {"menu_seed_refused", "SeedProblem"},
      {"settings_match_daily", "MatchSeedLabel"},
  };
  // Ties the table to the showcase's own list: a screen added there without a row here fails at
  // once, before any screen is opened.
  ASSERT_EQ(std::size(cases), FrontShowcase::screen_names().size());
  for (const Case& c : cases) {
    EXPECT_NE(std::find(catalogue.begin(), catalogue.end(), c.screen), catalogue.end()) << c.screen;
    harness.open_node(ScreenCatalog::make(c.screen, 5));
    harness.step(29);  // the frames a shot takes by default
    EXPECT_TRUE(harness.visible(c.shows)) << c.screen;
    // Checked while the screen is still open, for each screen in turn, so one that used the outer
    // folder would be named in the failure.
    EXPECT_NE(PrivateStorage::folder(), outside) << c.screen << " keeps its made-up profile apart";
  }
  EXPECT_EQ(FrontShowcase::make("nothing", 1), nullptr);
  // The cached session is shared by the whole process, so it is dropped here to keep a made-up
  // account from reaching the tests that follow.
  UserSession::forget_cache();
}

TEST(FrontShowcase, IsAShotInPortraitAndLandscape) {
  testing::TempFolder folder;
  testing::LogCapture quiet;
  // Width and height are swapped between the two runs, so a shot that ignored --size or mixed up
  // the two sides would fail in at least one of them.
  for (const auto& [size, w, h] : {std::tuple{"540x960", 540, 960}, std::tuple{"960x540", 960, 540}}) {
    const std::string file = folder.file(std::string("menu-") + size + ".png");
    const auto outcome = testing::run_cli({"shot", "--screen", "menu", "--out", file, "--size", size, "--frames", "2",
                                           "--storage", folder.file("storage")});
    // Without a successful run there may be no file to load, so the test stops and prints what the
    // command wrote to its error stream.
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    SDL_Surface* picture = IMG_Load(file.c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, w);
    EXPECT_EQ(picture->h, h);
    SDL_FreeSurface(picture);
  }
  // Looked for after both shots, which were given the same storage folder, so an account file left
  // by either would be found.
  EXPECT_FALSE(std::filesystem::exists(folder.file("storage/QUILLON_ACCOUNT.cfg")))
      << "the shot's made-up account never reaches the storage folder it was given";
}

}  // namespace
}  // namespace quillon
