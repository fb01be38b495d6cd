#include "ui/front/main_menu.hpp"

#include <gtest/gtest.h>

#include "core/profile/character_unlocks.hpp"
#include "engine/texture_rect.hpp"
#include "support/front_fixture.hpp"
#include "ui/widgets/confirm_panel.hpp"
#include "ui/front/lock_overlay.hpp"

namespace quillon::testing {
namespace {

// Stands in for the match screen: keeps the hand-over record it was opened for.
class MainMenuTest : public FrontTest {
 protected:
  MainMenuTest() {
    ScreenRouter::set_match_factory([this] {
      handed_over = GameHandoff::take();
      ++matches_opened;
      return std::make_unique<Node>("RecordedMatch");
    });
  }
  void menu_start_watched() {
    if (auto* menu = screen_as<MainMenu>()) menu->start_watched_match();
    harness.step();
  }
  HandoffRecord handed_over;
  int matches_opened = 0;
};

TEST_F(MainMenuTest, ArrowsWrapAroundTheRosterAndTheCountStaysWithinItsLimits) {
  sign_in();
  auto& menu = harness.open<MainMenu>();
  ASSERT_EQ(menu.roster().size(), 11u);
  EXPECT_EQ(harness.text("PositionLabel"), "1 of 11");
  EXPECT_EQ(harness.text("PlayerCountLabel"), "4 players");

  harness.tap("PrevCharacterButton");
  harness.run_for(0.3);
  EXPECT_EQ(harness.text("PositionLabel"), "11 of 11") << "before the first comes the last";
  harness.tap("NextCharacterButton");
  harness.run_for(0.3);
  EXPECT_EQ(harness.text("PositionLabel"), "1 of 11") << "after the last comes the first";
  EXPECT_EQ(menu.selected_id(), "wild_bill");

  for (int i = 0; i < 5; ++i) press("FewerPlayersButton");
  EXPECT_EQ(harness.text("PlayerCountLabel"), "2 players");
  for (int i = 0; i < 9; ++i) press("MorePlayersButton");
  EXPECT_EQ(harness.text("PlayerCountLabel"), "6 players");

  // Entering the menu again starts it afresh.
  harness.open<MainMenu>();
  EXPECT_EQ(harness.text("PlayerCountLabel"), "4 players");
  EXPECT_EQ(harness.text("PositionLabel"), "1 of 11");
}

TEST_F(MainMenuTest, EachAccountFindsTheCharacterAndCountOfItsLastMatch) {
  sign_in_on_device();
  auto& menu = harness.open<MainMenu>();
  menu.step_character(1);
  harness.run_for(0.3);
  press("FewerPlayersButton");
  ASSERT_EQ(menu.selected_id(), "nyx_9");
  press("StartButton");
  ASSERT_EQ(matches_opened, 1);

  harness.open<MainMenu>();
  EXPECT_EQ(harness.text("PositionLabel"), "2 of 11");
  EXPECT_EQ(harness.text("PlayerCountLabel"), "3 players");
  // A watched match keeps the count; only a played one names the character.
  press("MorePlayersButton");
  press("MorePlayersButton");
  menu_start_watched();
  ASSERT_EQ(matches_opened, 2);

  sign_in();
  harness.open<MainMenu>();
  EXPECT_EQ(harness.text("PositionLabel"), "1 of 11") << "another account has its own";
  EXPECT_EQ(harness.text("PlayerCountLabel"), "4 players");

  UserSession::sign_out();
  forget_caches();
  sign_in_on_device();
  harness.open<MainMenu>();
  EXPECT_EQ(harness.text("PositionLabel"), "2 of 11") << "kept on disk, across signing out";
  EXPECT_EQ(harness.text("PlayerCountLabel"), "5 players");
}

TEST_F(MainMenuTest, TheAchievementsButtonOpensTheListAndItsBackButtonReturns) {
  sign_in_on_device();
  harness.open<MainMenu>();
  ASSERT_TRUE(harness.tap("AchievementsButton"));
  harness.step();
  ASSERT_EQ(harness.tree().screen()->name(), "AchievementsScreen");
  ASSERT_TRUE(harness.tap("BackButton"));
  harness.step();
  EXPECT_NE(screen_as<MainMenu>(), nullptr);
}

TEST_F(MainMenuTest, SwipesStepLikeTheArrows) {
  sign_in();
  harness.open<MainMenu>();
  const Vec2 centre = harness.find("CharacterCard")->global_rect().centre();
  harness.drag(centre, centre + Vec2{-200.0f, 10.0f});
  harness.run_for(0.3);
  EXPECT_EQ(harness.text("PositionLabel"), "2 of 11") << "a finger moving left is the next character";
  harness.drag(centre, centre + Vec2{200.0f, 10.0f});
  harness.run_for(0.3);
  EXPECT_EQ(harness.text("PositionLabel"), "1 of 11");
}

TEST_F(MainMenuTest, WalletTextFollowsTheSession) {
  EXPECT_EQ(MainMenu::wallet_text(), "Not signed in");
  sign_in_as_guest();
  EXPECT_EQ(MainMenu::wallet_text(), "Guest — needs an account");
  UserSession::sign_out();
  sign_in(120);
  harness.open<MainMenu>();
  EXPECT_EQ(harness.text("WalletButton"), "Ada   120");
}

TEST_F(MainMenuTest, SeatsForPlayedAndWatchedMatches) {
  sign_in();
  auto& menu = harness.open<MainMenu>();
  for (int i = 0; i < 2; ++i) press("MorePlayersButton");
  for (int i = 0; i < 3; ++i) {
    menu.step_character(1);
    harness.run_for(0.3);
  }
  ASSERT_EQ(menu.selected_id(), "alice");
  const std::vector<HandoffSeat> played{{"alice", false},   {"wild_bill", true}, {"nyx_9", true},
                                        {"kael_vorne", true}, {"jin_rhee", true}, {"malone", true}};
  EXPECT_EQ(menu.seats(false), played);

  for (int i = 0; i < 3; ++i) press("FewerPlayersButton");
  const std::vector<HandoffSeat> watched{{"wild_bill", true}, {"nyx_9", true}, {"kael_vorne", true}};
  EXPECT_EQ(menu.seats(true), watched) << "a watched match seats the first entries, locked or not";
  menu.start_watched_match();
  harness.step();
  ASSERT_EQ(matches_opened, 1);
  EXPECT_EQ(harness.tree().screen()->name(), "RecordedMatch") << "the match replaced the menu";
  EXPECT_TRUE(handed_over.watch_mode);
  EXPECT_EQ(handed_over.selections, watched);
  EXPECT_EQ(handed_over.seed, 0);
}

TEST_F(MainMenuTest, ALockedCharacterAsksForTheStoreAndStartsNothing) {
  sign_in(50);
  auto& menu = harness.open<MainMenu>();
  menu.step_character(2);
  harness.run_for(0.3);
  ASSERT_EQ(menu.selected_id(), "kael_vorne");
  EXPECT_TRUE(harness.visible("MenuLockImage") || harness.visible("MenuLockText"));
  EXPECT_FLOAT_EQ(harness.find_as<TextureRect>("CharacterCard")->tint().a, 0.35f);

  press("StartButton");
  EXPECT_EQ(harness.text("ConfirmTitle"), "3 of 11 is locked");
  EXPECT_EQ(harness.text("ConfirmBody"), "Need 50 more credits\n\nUnlock them in the Store.");
  harness.tap("CancelButton");
  EXPECT_NE(screen_as<MainMenu>(), nullptr) << "no match started";
  EXPECT_EQ(matches_opened, 0);
  EXPECT_FALSE(GameHandoff::has_record());

  press("StartButton");
  harness.tap("ConfirmButton");
  EXPECT_NE(harness.find("StorePanel"), nullptr) << "Open Store opens the store";
}

TEST_F(MainMenuTest, UnlockingThroughTheBadgeClearsItOnReturnAndTheMatchStarts) {
  sign_in(100);
  auto& menu = harness.open<MainMenu>();
  menu.step_character(2);
  harness.run_for(0.3);
  Node* badge = harness.find("MenuLockImage");
  ASSERT_NE(badge, nullptr);
  harness.tap_at(badge->global_rect().centre());
  ASSERT_NE(harness.find("StorePanel"), nullptr);
  EXPECT_EQ(harness.text("CharacterPositionLabel"), "1 of 9") << "focused on the shown character";
  harness.tap("BuyButton");
  harness.tap("CloseButton");
  EXPECT_EQ(harness.find("StorePanel"), nullptr);
  EXPECT_FALSE(harness.visible("MenuLockImage"));
  EXPECT_FLOAT_EQ(harness.find_as<TextureRect>("CharacterCard")->tint().a, 1.0f);
  EXPECT_EQ(harness.text("WalletButton"), "Ada   0");

  press("StartButton");
  ASSERT_EQ(matches_opened, 1);
  EXPECT_FALSE(handed_over.watch_mode);
  EXPECT_EQ(handed_over.selections.front(), (HandoffSeat{"kael_vorne", false}));
}

TEST_F(MainMenuTest, QuittingIsAskedFirstAndTheBackActionAsksToo) {
  sign_in();
  harness.open<MainMenu>();
  harness.tap("QuitButton");
  EXPECT_EQ(harness.text("ConfirmTitle"), "Quit Quillon?");
  harness.tap("CancelButton");
  EXPECT_FALSE(harness.app().quit_requested()) << "Stay";
  EXPECT_EQ(harness.find("ConfirmPanel"), nullptr);

  EXPECT_TRUE(harness.cancel());
  EXPECT_EQ(harness.text("ConfirmTitle"), "Quit Quillon?");
  EXPECT_TRUE(harness.cancel()) << "the back action closes the question again";
  EXPECT_EQ(harness.find("ConfirmPanel"), nullptr);

  harness.tap("QuitButton");
  harness.tap("ConfirmButton");
  EXPECT_TRUE(harness.app().quit_requested());
}

TEST_F(MainMenuTest, TheSessionStartIsAnnouncedOnceARun) {
  sign_in();
  harness.open<MainMenu>();
  const std::string first = storage_text(UnlockStore::FILE_NAME);
  EXPECT_NE(first.find("meta:last_played_date"), std::string::npos) << first;
  // A second entry must not announce again; a changed date would show that it did.
  ASSERT_TRUE(UnlockStore::config().erase_key("g-player-1", "meta:last_played_date"));
  ASSERT_TRUE(UnlockStore::save());
  harness.open<MainMenu>();
  EXPECT_EQ(storage_text(UnlockStore::FILE_NAME).find("meta:last_played_date"), std::string::npos);
}

}  // namespace
}  // namespace quillon::testing
