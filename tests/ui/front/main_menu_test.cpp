/*
 * Drives the main menu as a player would and checks what it hands to the match it starts. The
 * fixture replaces the match screen with an empty node whose factory takes the hand-over record,
 * so a test can press a button and then read seats, seed and flags. A second fixture first plays
 * part of a real match to leave a journal on disk, which the menu must offer, guard or refuse.
 * Signing in and preparing storage come before the menu is opened, because it is on entry that it
 * picks up the account's choices and any unfinished match.
 */
#include "ui/front/main_menu.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ai/live_match.hpp"
#include "core/base/clock.hpp"
#include "core/base/format.hpp"
#include "core/base/seed_code.hpp"
#include "core/journal/journal_store.hpp"
#include "core/match/no_rewards.hpp"
#include "core/profile/character_unlocks.hpp"
#include "core/rules/character.hpp"
#include "engine/text_field.hpp"
#include "engine/text_layout.hpp"
#include "engine/texture_rect.hpp"
#include "support/front_fixture.hpp"
#include "support/scripted_player.hpp"
#include "ui/widgets/confirm_panel.hpp"
#include "ui/front/lock_overlay.hpp"

namespace quillon::testing {
namespace {

// Stands in for the match screen: keeps the hand-over record it was opened for.
class MainMenuTest : public FrontTest {
 protected:
  MainMenuTest() {
    // Each fixture installs its own factory, since the lambda writes to this object's members.
    // Taking the record inside it follows the order a real match screen would see: the menu stores
    // the record first and the router builds the screen afterwards.
    ScreenRouter::set_match_factory([this] {
      handed_over = GameHandoff::take();
      ++matches_opened;
      return std::make_unique<Node>("RecordedMatch");
    });
  }
  void menu_start_watched() {
    // Goes straight to the menu's method and does nothing when another screen is showing, so
    // callers check the number of matches opened.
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

  // From 4, two presses reach the minimum of 2 and the other three must change nothing.
  for (int i = 0; i < 5; ++i) press("FewerPlayersButton");
  EXPECT_EQ(harness.text("PlayerCountLabel"), "2 players");
  // From 2, four presses reach the maximum of 6 and the remaining five must change nothing.
  for (int i = 0; i < 9; ++i) press("MorePlayersButton");
  EXPECT_EQ(harness.text("PlayerCountLabel"), "6 players");

  // Entering the menu again starts it afresh.
  harness.open<MainMenu>();
  // No match was started, so neither the character nor the count was kept; the next test shows
  // that starting one is what stores them.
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
  // Starting stores the second character and a count of 3 for this account.
  press("StartButton");
  ASSERT_EQ(matches_opened, 1);

  harness.open<MainMenu>();
  EXPECT_EQ(harness.text("PositionLabel"), "2 of 11");
  EXPECT_EQ(harness.text("PlayerCountLabel"), "3 players");
  // A watched match keeps the count; only a played one names the character.
  press("MorePlayersButton");
  press("MorePlayersButton");
  // The count is now 5. The watched match must store that and leave nyx_9 as the remembered
  // character, which is what the last two checks of this test look for.
  menu_start_watched();
  ASSERT_EQ(matches_opened, 2);

  sign_in();
  harness.open<MainMenu>();
  EXPECT_EQ(harness.text("PositionLabel"), "1 of 11") << "another account has its own";
  EXPECT_EQ(harness.text("PlayerCountLabel"), "4 players");

  UserSession::sign_out();
  // Without dropping the caches, the values could come from memory and the test would prove
  // nothing about the disk.
  forget_caches();
  sign_in_on_device();
  harness.open<MainMenu>();
  EXPECT_EQ(harness.text("PositionLabel"), "2 of 11") << "kept on disk, across signing out";
  EXPECT_EQ(harness.text("PlayerCountLabel"), "5 players");
}

// On the smallest phone the column is taller than the window; the start controls must still
// be in view before any scrolling, at every text size, and a tap where they are drawn acts.
TEST_F(MainMenuTest, TheStartControlsAreInViewOnASmallPhoneAndATapStarts) {
  sign_in_on_device();
  harness.app().resize(360, 640);
  harness.open<MainMenu>();
  const Vec2 window = harness.app().layout_size();
  // The node is looked up again on each call because its place changes with the text size.
  // Touching the window's edge still counts as inside.
  const auto inside = [&](const std::string& name) {
    const Rect rect = harness.find(name)->global_rect();
    return rect.left() >= 0.0f && rect.top() >= 0.0f && rect.right() <= window.x && rect.bottom() <= window.y;
  };
  for (const float scale : {1.0f, 1.5f}) {
    // The scale is a static setting shared by the whole process, so it is put back to 1 after the
    // loop, before the taps and before other tests run.
    TextLayout::set_reading_scale(scale);
    harness.step();
    for (const char* name : {"StartButton", "FewerPlayersButton", "MorePlayersButton"}) {
      EXPECT_TRUE(inside(name)) << name << " at text " << scale;
    }
  }
  TextLayout::set_reading_scale(1.0f);
  harness.step();
  harness.tap("FewerPlayersButton");
  EXPECT_EQ(harness.text("PlayerCountLabel"), "3 players");
  harness.tap("StartButton");
  ASSERT_EQ(matches_opened, 1);
  // The count lowered by the tap above has to reach the match, not just the label.
  EXPECT_EQ(handed_over.selections.size(), 3u);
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
  // The drag drifts 10 down while moving 200 sideways, as a real finger would, and must still
  // count as a horizontal swipe.
  harness.drag(centre, centre + Vec2{-200.0f, 10.0f});
  harness.run_for(0.3);
  EXPECT_EQ(harness.text("PositionLabel"), "2 of 11") << "a finger moving left is the next character";
  harness.drag(centre, centre + Vec2{200.0f, 10.0f});
  harness.run_for(0.3);
  EXPECT_EQ(harness.text("PositionLabel"), "1 of 11");
}

TEST_F(MainMenuTest, WalletTextFollowsTheSession) {
  // The text is a static function of the session, so the first two cases need no menu; the last
  // reads it from the button.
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
  // Two presses take the count from 4 to 6, and three steps then bring the fourth character
  // forward.
  for (int i = 0; i < 2; ++i) press("MorePlayersButton");
  for (int i = 0; i < 3; ++i) {
    menu.step_character(1);
    harness.run_for(0.3);
  }
  ASSERT_EQ(menu.selected_id(), "alice");
  // The chosen character takes the first seat as the one human. The others follow from the front
  // of the roster, with the chosen one left out so that nobody is seated twice, until all six
  // seats are filled.
  const std::vector<HandoffSeat> played{{"alice", false},   {"wild_bill", true}, {"nyx_9", true},
                                        {"kael_vorne", true}, {"jin_rhee", true}, {"malone", true}};
  EXPECT_EQ(menu.seats(false), played);

  // Back from 6 to 3, with alice still selected. The watched line-up ignores that choice and makes
  // each seat an AI.
  for (int i = 0; i < 3; ++i) press("FewerPlayersButton");
  const std::vector<HandoffSeat> watched{{"wild_bill", true}, {"nyx_9", true}, {"kael_vorne", true}};
  EXPECT_EQ(menu.seats(true), watched) << "a watched match seats the first entries, locked or not";
  menu.start_watched_match();
  harness.step();
  ASSERT_EQ(matches_opened, 1);
  EXPECT_EQ(harness.tree().screen()->name(), "RecordedMatch") << "the match replaced the menu";
  EXPECT_TRUE(handed_over.watch_mode);
  EXPECT_EQ(handed_over.selections, watched);
  // No seed was entered, so the record carries 0.
  EXPECT_EQ(handed_over.seed, 0);
}

TEST_F(MainMenuTest, ALockedCharacterAsksForTheStoreAndStartsNothing) {
  sign_in(50);
  auto& menu = harness.open<MainMenu>();
  menu.step_character(2);
  harness.run_for(0.3);
  ASSERT_EQ(menu.selected_id(), "kael_vorne");
  // Either form of the lock will do here, since which one shows depends on whether the art could
  // be loaded.
  EXPECT_TRUE(harness.visible("MenuLockImage") || harness.visible("MenuLockText"));
  EXPECT_FLOAT_EQ(harness.find_as<TextureRect>("CharacterCard")->tint().a, 0.35f);

  press("StartButton");
  EXPECT_EQ(harness.text("ConfirmTitle"), "3 of 11 is locked");
  // With 50 credits in hand and 50 still needed, the price works out at 100, which is the balance
  // the next test signs in with.
  EXPECT_EQ(harness.text("ConfirmBody"), "Need 50 more credits\n\nUnlock them in the Store.");
  harness.tap("CancelButton");
  EXPECT_NE(screen_as<MainMenu>(), nullptr) << "no match started";
  EXPECT_EQ(matches_opened, 0);
  // The refusal has to come before a record is stored, or a stale one would be waiting for the
  // next match screen.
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
  // This test needs the image form, because it taps the middle of the badge itself instead of the
  // start button.
  Node* badge = harness.find("MenuLockImage");
  ASSERT_NE(badge, nullptr);
  harness.tap_at(badge->global_rect().centre());
  ASSERT_NE(harness.find("StorePanel"), nullptr);
  // The store lists 9 characters against the menu's 11, so the third entry of the menu is the
  // first one there.
  EXPECT_EQ(harness.text("CharacterPositionLabel"), "1 of 9") << "focused on the shown character";
  harness.tap("BuyButton");
  harness.tap("CloseButton");
  EXPECT_EQ(harness.find("StorePanel"), nullptr);
  // The menu was never reopened, so closing the store alone must make it read the unlock again and
  // refresh the lock, the tint and the wallet.
  EXPECT_FALSE(harness.visible("MenuLockImage"));
  EXPECT_FLOAT_EQ(harness.find_as<TextureRect>("CharacterCard")->tint().a, 1.0f);
  EXPECT_EQ(harness.text("WalletButton"), "Ada   0");

  press("StartButton");
  ASSERT_EQ(matches_opened, 1);
  EXPECT_FALSE(handed_over.watch_mode);
  // The bought character sits first and is not an AI, which shows that the unlock counts for the
  // match as well as for the picture.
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
  // The same action that opened the question now answers it with no, so pressing back twice never
  // quits.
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
  // The stored date is the visible trace of the announcement, so the file is read instead of
  // watching for an event.
  EXPECT_NE(first.find("meta:last_played_date"), std::string::npos) << first;
  // A second entry must not announce again; a changed date would show that it did.
  ASSERT_TRUE(UnlockStore::config().erase_key("g-player-1", "meta:last_played_date"));
  // The erased key has to be saved as well, because the check below reads the file and not the
  // store in memory.
  ASSERT_TRUE(UnlockStore::save());
  harness.open<MainMenu>();
  EXPECT_EQ(storage_text(UnlockStore::FILE_NAME).find("meta:last_played_date"), std::string::npos);
}

// The account's unfinished match, played headless by a scripted player for a number of
// decisions, as a match killed in the background leaves it.
class MainMenuSavedMatchTest : public MainMenuTest {
 protected:
  // Plays a real match up to the given number of decisions and then lets it go, which leaves its
  // journal on disk. Somebody must be signed in first, since the account decides which journal is
  // written. The fixed seeds make each run the same, so a given number of decisions ends in the
  // same round. A failed assertion returns from this helper alone, leaving round at 0 if the match
  // never started.
  void leave_unfinished(int decisions) {
    // Declared before the match because the options hold its address, so it is destroyed after the
    // match that uses it.
    NoRewards rewards;
    LiveMatch::Options options;
    options.rewards = &rewards;
    options.account = UserSession::account_id();
    LiveMatch::Setup setup;
    setup.seed = 77;
    setup.seats = {{"wild_bill", false}, {"alice", true}, {"nyx_9", true}};
    LiveMatch::Made made = LiveMatch::start(options, setup);
    ASSERT_TRUE(made.match) << made.refusal;
    ScriptedPlayer(3).play(made.match->flow(), decisions);
    // A finished match would leave nothing to continue, so a decision count that is too high stops
    // here.
    ASSERT_FALSE(made.match->state().finished());
    // Kept in the fixture because the match is gone once this function returns, and the menu's
    // texts are compared with it.
    round = made.match->state().round_number();
  }
  // Built from the account signed in at the time of the call, so it names the journal of whoever
  // is signed in then.
  static std::string journal_name() {
    return JournalStore::MATCH_PREFIX + JournalStore::file_id(UserSession::account_id()) + JournalStore::SUFFIX;
  }

  int round = 0;
};

TEST_F(MainMenuSavedMatchTest, AnUnfinishedMatchIsOfferedWithItsCharacterRoundAndSeats) {
  sign_in();
  leave_unfinished(14);
  // Makes sure that 14 decisions went past the first round, so the text below cannot pass with a
  // round that is merely the starting value.
  ASSERT_GT(round, 1);
  const std::string stored = storage_text(journal_name());
  harness.open<MainMenu>();
  EXPECT_EQ(harness.text("ContinueMatchButton"), "Continue match");
  EXPECT_EQ(harness.text("ContinueDetail"), format("Wild Bill · round %d · 3 players", round));
  EXPECT_EQ(storage_text(journal_name()), stored) << "reading the match wrote nothing";

  press("ContinueMatchButton");
  ASSERT_EQ(matches_opened, 1);
  EXPECT_TRUE(handed_over.resume);
  // The record carries just the resume flag and no seats of its own.
  EXPECT_TRUE(handed_over.selections.empty()) << "the seats are the journal's";
}

TEST_F(MainMenuSavedMatchTest, ANewMatchIsAskedFirstWhileOneIsUnfinished) {
  sign_in();
  leave_unfinished(4);
  harness.open<MainMenu>();
  press("StartButton");
  EXPECT_EQ(matches_opened, 0);
  EXPECT_EQ(harness.text("ConfirmTitle"), "Start a new match?");
  EXPECT_EQ(harness.text("ConfirmBody"), format("Your unfinished match (Wild Bill, round %d) will be lost.", round));
  // Declining must keep the journal, which is why the same button has to ask again before the
  // second answer starts the match.
  harness.tap("CancelButton");
  EXPECT_EQ(matches_opened, 0);
  press("StartButton");
  harness.tap("ConfirmButton");
  EXPECT_EQ(matches_opened, 1);
  EXPECT_FALSE(handed_over.resume);
}

TEST_F(MainMenuSavedMatchTest, AJournalThatDoesNotReplayIsNamedAndOnlyItIsDiscarded) {
  sign_in(40);
  leave_unfinished(10);
  // The rules changed under the journal: the digest after its third decision is not the
  // one this version reaches.
  std::string text = storage_text(journal_name());
  std::size_t at = text.find("\nstart ");
  // The search starts at the line break before the start line. Three moves pass the end of that
  // line and of the first two decisions, so the position ends up just ahead of the third. If the
  // start line is missing, the position stays at npos and the assertion below reports it with the
  // whole text.
  for (int i = 0; i < 3 && at != std::string::npos; ++i) at = text.find('\n', at + 1);
  at = text.find(" = ", at);
  ASSERT_NE(at, std::string::npos) << text;
  // Skipping the three characters of the separator lands on the digest, and 16 characters replace
  // 16, so the rest of the journal keeps its place.
  text.replace(at + 3, 16, "0123456789abcdef");
  // The temporary stream closes at the end of this statement, so the resume below reads the
  // complete altered file.
  std::ofstream(harness.storage().file(journal_name()), std::ios::binary | std::ios::trunc) << text;
  LiveMatch::Options options;
  options.account = UserSession::account_id();
  // Resuming directly yields the refusal to expect, so the test does not repeat its wording and
  // can hold the menu to the same text.
  const LiveMatch::Made resumed = LiveMatch::resume(options);
  ASSERT_FALSE(resumed.match);
  ASSERT_FALSE(resumed.refusal.empty());

  // Taken before the menu opens, so that any write to the wallet, on entry or on discarding, would
  // show in the last comparison.
  const std::string wallet = storage_text(CreditWallet::FILE_NAME);
  harness.open<MainMenu>();
  EXPECT_EQ(harness.find("ContinueMatchButton"), nullptr) << "never a different match";
  EXPECT_EQ(harness.text("SavedMatchProblem"),
            "Your unfinished match cannot be continued. " + resumed.refusal)
      << "the words the match screen would have said";
  press("DiscardButton");
  EXPECT_EQ(harness.text("ConfirmTitle"), "Discard the unfinished match?");
  harness.tap("ConfirmButton");
  harness.step();
  EXPECT_FALSE(storage_has(journal_name()));
  EXPECT_EQ(harness.find("SavedMatchProblem"), nullptr);
  EXPECT_EQ(storage_text(CreditWallet::FILE_NAME), wallet) << "nothing else stored is touched";
}

TEST_F(MainMenuSavedMatchTest, AJournalOfALaterVersionIsRefusedInTheReadersWords) {
  sign_in();
  harness.open<MainMenu>();
  ASSERT_FALSE(harness.visible("SavedMatchBox")) << "nothing saved, nothing offered";
  const char* picture =
      "quillon match journal 9\n"
      "rules 1\n"
      "seed 77\n";
  // Written after the first menu was opened, so the menu has to be opened again to notice it. The
  // stream closes within this statement, before the journal is loaded.
  std::ofstream(JournalStore(UserSession::account_id()).path(), std::ios::binary) << picture;
  // The loader's own words are the expected text, so the menu must pass them on unchanged.
  const std::string refusal = JournalStore(UserSession::account_id()).load().refusal;
  ASSERT_FALSE(refusal.empty());
  harness.open<MainMenu>();
  EXPECT_EQ(harness.text("SavedMatchProblem"), "Your unfinished match cannot be continued. " + refusal);
  EXPECT_NE(harness.find("DiscardButton"), nullptr);
}

TEST_F(MainMenuTest, ASeedCodeIsReadFromTheFieldAndABadOneIsRefusedWithItsReason) {
  sign_in();
  harness.open<MainMenu>();
  press("SeedButton");
  auto* field = harness.find_as<TextField>("SeedField");
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(field->has_focus()) << "ready for typing or pasting at once";

  harness.app().inject(InputEvent::typed("12.5"));
  // The problem appears while typing, before any attempt to play.
  EXPECT_EQ(harness.text("SeedProblem"), SeedCode::NOT_A_SEED);
  harness.tap("PlaySeedButton");
  EXPECT_EQ(matches_opened, 0);
  EXPECT_EQ(harness.find_as<Button>("PlaySeedButton")->refusal(), SeedCode::NOT_A_SEED);

  // Typed text joins what is already in the field, so the bad entry is cleared first.
  field->set_text("");
  // Pasted from a message, grouped as the summary shows it, the largest seed there is.
  harness.app().inject(InputEvent::typed(" 18 446 744 073 709 551 615\n"));
  EXPECT_EQ(harness.text("SeedProblem"), "");
  harness.tap("PlaySeedButton");
  harness.step();
  ASSERT_EQ(matches_opened, 1);
  // This is 2 to the power of 64 minus 1. It does not fit a signed 64-bit number, so the spaces
  // and the line break must be dropped and the value kept unsigned all the way to the record.
  EXPECT_EQ(handed_over.seed, 18446744073709551615ULL);
  EXPECT_TRUE(handed_over.daily.empty());
  // A typed seed changes just the board; the seats still follow the menu's count of 4 and the
  // selected character.
  EXPECT_EQ(handed_over.selections.size(), 4u);
  EXPECT_FALSE(handed_over.selections.front().is_ai);
}

TEST_F(MainMenuTest, TheDailyBoardIsTheSeedOfTheLocalDate) {
  sign_in();
  // 23:30 in UTC is already the next day two hours east.
  Clock::set_fixed(1718062200, 2 * 3600);  // 2024-06-10 23:30 UTC
  // The clock is set before the menu opens. At two hours east the local time is 01:30 on the 11th,
  // while UTC is still on the 10th.
  harness.open<MainMenu>();
  EXPECT_EQ(harness.text("DailyButton"), "Daily board · 2024-06-11");
  // Raises the menu's count to 5, yet the seats are measured against the daily constant below.
  press("MorePlayersButton");
  press("DailyButton");
  // Put back before the assertion, since a failing one leaves the test at once and would hand the
  // fixed clock to later tests.
  Clock::use_system();
  ASSERT_EQ(matches_opened, 1);
  EXPECT_EQ(handed_over.daily, "2024-06-11");
  EXPECT_EQ(handed_over.seed, SeedCode::of_day({2024, 6, 11}));
  EXPECT_FALSE(handed_over.watch_mode);
  EXPECT_EQ(handed_over.selections.size(), static_cast<std::size_t>(MainMenu::DAILY_PLAYERS))
      << "the board grows with the count, so the day's board has the day's count";
}

}  // namespace
}  // namespace quillon::testing
