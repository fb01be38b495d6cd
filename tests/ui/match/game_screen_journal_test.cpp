// The match screen and the match's journal: an unfinished match opened again stands where
// it stood, and a finished one is played back move for move.
#include "ui/match/game_screen.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ai/live_match.hpp"
#include "core/account/user_session.hpp"
#include "core/base/seed_code.hpp"
#include "core/journal/journal_store.hpp"
#include "core/match/game_state.hpp"
#include "core/match/no_rewards.hpp"
#include "core/settings/user_prefs.hpp"
#include "support/app_harness.hpp"
#include "support/match_handoffs.hpp"
#include "support/scripted_player.hpp"

namespace quillon {
namespace {

using testing::AppHarness;
using testing::ScriptedPlayer;

// Plays matches headless for one account, so that they land in its journal, then opens the match
// screen with a handoff that asks to resume or to replay. The flow's digest, taken after the
// headless play, is compared with that of the screen's match to show that both reached the same
// point. The account has to be adopted before either half runs, because the match and the journal
// store are both opened by its id.
class GameScreenJournalTest : public ::testing::Test {
 protected:
  GameScreenJournalTest() {
    EXPECT_TRUE(UserSession::adopt({{"id", "g-player-1"}, {"kind", "play_games"}, {"display_name", "Ada"}}));
  }
  ~GameScreenJournalTest() override { UserSession::forget_cache(); }

  // The record goes into the handoff first, because the screen is built without arguments and has
  // no other way to get it. With a null factory no combat screen is opened for a fight.
  GameScreen& open(HandoffRecord record) {
    GameHandoff::put(std::move(record));
    screen = &harness.open<GameScreen>();
    screen->set_combat_screen_factory(nullptr);
    return *screen;
  }
  bool advance_until(const std::function<bool()>& done, double limit_seconds) {
    const int frames = static_cast<int>(limit_seconds / AppHarness::FRAME);
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      harness.step();
    }
    return done();
  }
  // A match of the account played headless by a scripted player, `decisions` at most.
  std::uint64_t play_headless(int decisions) {
    NoRewards rewards;
    LiveMatch::Options options;
    options.rewards = &rewards;
    options.account = UserSession::account_id();
    LiveMatch::Setup setup;
    setup.seed = 77;
    setup.seats = {{"wild_bill", false}, {"alice", true}, {"nyx_9", true}};
    LiveMatch::Made made = LiveMatch::start(options, setup);
    EXPECT_TRUE(made.match) << made.refusal;
    ScriptedPlayer(3).play(made.match->flow(), decisions);
    // Runs on to the player's next decision before the digest is taken, so that both sides are
    // compared at a resting point and not halfway through a computer's turn.
    made.match->flow().run_until_player();
    finished = made.match->state().finished();
    return made.match->flow().digest();
  }

  AppHarness harness{540, 960};
  GameScreen* screen = nullptr;
  bool finished = false;
};

TEST_F(GameScreenJournalTest, AnUnfinishedMatchOpensAgainWhereItStood) {
  const std::uint64_t digest = play_headless(12);
  ASSERT_FALSE(finished);
  HandoffRecord record;
  record.resume = true;
  open(record);
  ASSERT_NE(screen->match(), nullptr);
  EXPECT_EQ(screen->match()->flow().digest(), digest);
  EXPECT_EQ(screen->match_selections().size(), 3u) << "the seats come from the journal";
  EXPECT_FALSE(screen->is_watch_mode());
}

TEST_F(GameScreenJournalTest, AFinishedMatchIsPlayedBackToItsEndAtTheSpeedChosen) {
  // The limit of 1 << 20, or 1048576 decisions, only has to be more than a match needs; the
  // assertion below catches one that was cut short.
  const std::uint64_t digest = play_headless(1 << 20);
  ASSERT_TRUE(finished);
  UserPrefs::set_computer_speed(4);
  HandoffRecord record;
  record.replay = true;
  open(record);
  ASSERT_NE(screen->match(), nullptr);
  EXPECT_FALSE(screen->is_busy());
  ASSERT_TRUE(advance_until([&] { return harness.find("ReplayOverPrompt") != nullptr; }, 600.0));
  EXPECT_EQ(screen->match()->flow().digest(), digest) << "the match as it was played";
  EXPECT_EQ(JournalStore(UserSession::account_id()).load().status, JournalStore::Status::NONE)
      << "watching leaves nothing to resume";
}

TEST_F(GameScreenJournalTest, TheSettingsShowTheSeedToShareAndTheDayOfADailyBoard) {
  const std::uint64_t seed = SeedCode::of_day({2024, 6, 11});
  // The 0 is a placeholder; the day's seed replaces it in the next line, before the handoff.
  HandoffRecord record = testing::player_match("wild_bill", {"alice", "nyx_9"}, 0);
  record.seed = seed;
  record.daily = "2024-06-11";
  open(record);
  ASSERT_NE(screen->match(), nullptr);
  harness.tap("SettingsButton");
  EXPECT_EQ(harness.text("MatchSeedLabel"), "Daily board of 2024-06-11\nSeed " + SeedCode::grouped(seed));
}

}  // namespace
}  // namespace quillon
