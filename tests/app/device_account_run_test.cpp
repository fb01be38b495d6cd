// The progression of a player on a desktop or in a browser, through the node tree: signing
// in with this device's account, a whole match played by taps, its summary at the end, and
// after a restart the wallet, the store and the menu all telling the same balance.

#include <gtest/gtest.h>

#include <string>

#include "core/account/device_auth.hpp"
#include "core/base/format.hpp"
#include "core/profile/credit_wallet.hpp"
#include "core/profile/match_summary.hpp"
#include "support/front_fixture.hpp"
#include "support/match_by_taps.hpp"
#include "ui/front/main_menu.hpp"
#include "ui/front/sign_in_screen.hpp"
#include "ui/front/store_panel.hpp"
#include "ui/match/game_screen.hpp"
#include "ui/match/match_summary_panel.hpp"

namespace quillon::testing {
namespace {

constexpr double MATCH_TIME_LIMIT = 900.0;
// Boards on which the scripted player wins, and is knocked out; should the game's play
// change so that they go otherwise, pick two others (any seed from 1 up will do).
constexpr std::int64_t SEED_WON = 4;
constexpr std::int64_t SEED_OUT = 7;

class DeviceAccountRunTest : public FrontTest {
 protected:
  void SetUp() override {
    // The menu's match, on a board fixed by the seed, so the test knows how it goes.
    ScreenRouter::set_match_factory([this] {
      HandoffRecord record = GameHandoff::take();
      record.seed = seed;
      return std::make_unique<GameScreen>(record, GameScreen::Hooks::standard());
    });
  }

  // Plays the menu's two-player match by taps until its end offers another; the summary
  // over the offer, or none.
  const MatchSummaryPanel* play_match() {
    press("FewerPlayersButton");
    press("FewerPlayersButton");
    if (!press("StartButton")) return nullptr;
    harness.step();
    for (double played = 0.0; played < MATCH_TIME_LIMIT; played += 0.5) {
      if (Node* prompt = play_again_prompt(harness)) return dynamic_cast<MatchSummaryPanel*>(prompt);
      play_on(*this, harness);
      harness.run_for(0.5);
    }
    return nullptr;
  }

  std::int64_t seed = 0;
};

TEST_F(DeviceAccountRunTest, AMatchByTapsBanksWhatWasFoundAndAfterARestartWalletStoreAndMenuAgree) {
  struct Case {
    std::int64_t seed;
    MatchSummary::Ending ending;
  };
  // One board the player wins on, one it is knocked out on.
  const std::vector<Case> cases = {{SEED_WON, MatchSummary::Ending::WON}, {SEED_OUT, MatchSummary::Ending::OUT}};

  harness.open<SignInScreen>();
  ASSERT_TRUE(harness.tap(SignInScreen::button_name(DeviceAuth())));
  harness.run_for(SignInScreen::FADE_OUT + 0.1);
  ASSERT_NE(screen_as<MainMenu>(), nullptr);
  EXPECT_EQ(UserSession::kind(), DeviceAuth::KIND);
  EXPECT_EQ(harness.text("WalletButton"), "Player   0");

  int balance = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    seed = c.seed;
    const MatchSummaryPanel* panel = play_match();
    ASSERT_NE(panel, nullptr) << "the match ended with its summary over the offer of another";
    const MatchSummary& summary = panel->summary();
    EXPECT_EQ(summary.ending, c.ending) << "the board no longer goes as it did: see SEED_WON";
    EXPECT_EQ(summary.credits_banked, summary.credits_found) << "the device's account keeps every credit found";
    EXPECT_EQ(summary.not_banked_reason, "");
    EXPECT_EQ(harness.text("SummaryCredits"), MatchSummaryPanel::credits_text(summary));
    EXPECT_EQ(harness.text("SummaryPlacing"), MatchSummaryPanel::placing_text(summary));
    int rewards = 0;
    bool first_win_paid = false;
    for (const auto& earned : summary.achievements) {
      if (earned.reward_paid) rewards += earned.reward_credits;
      if (earned.title == "Last One Standing") first_win_paid = earned.reward_paid && earned.reward_credits == 20;
    }
    EXPECT_EQ(first_win_paid, c.ending == MatchSummary::Ending::WON);
    balance += summary.credits_banked + rewards;
    EXPECT_EQ(CreditWallet::balance(), balance);
    ASSERT_TRUE(leave_if_over(harness));
    harness.step();
    ASSERT_NE(screen_as<MainMenu>(), nullptr);
    EXPECT_EQ(harness.text("WalletButton"), format("Player   %d", balance));
  }
  EXPECT_GT(balance, 20) << "credits found and the first win's reward";

  // A restart: nothing is kept in memory, the sign-in screen finds the session.
  forget_caches();
  harness.open<SignInScreen>();
  harness.step();
  ASSERT_NE(screen_as<MainMenu>(), nullptr);
  EXPECT_EQ(CreditWallet::balance(), balance);
  EXPECT_EQ(harness.text("WalletButton"), format("Player   %d", balance));
  EXPECT_EQ(harness.text("PlayerCountLabel"), "2 players") << "the menu remembers the account's choice";
  ASSERT_TRUE(harness.tap("WalletButton"));
  ASSERT_NE(harness.find("StorePanel"), nullptr);
  EXPECT_EQ(harness.text("BalanceLabel"), StorePanel::balance_text());
  EXPECT_NE(harness.text("BalanceLabel").find(std::to_string(balance)), std::string::npos);
  EXPECT_NE(storage_text(CreditWallet::FILE_NAME).find(format("[device]\nbalance=%d\n", balance)), std::string::npos);
}

}  // namespace
}  // namespace quillon::testing
