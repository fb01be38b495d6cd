/*
 * Tests the summary drawn up for the player when a match is won, lost or left early.
 * MatchSummary::of reads two sources, the GameState for placing, rounds and fights, and the
 * AccountRewards for credits and achievements, so both must belong to the same match. Most cases
 * sign in, load the roster, start a match, lay out a small board, set counters through MatchSetup
 * and then settle a fight before asking for the summary. Rewards reach the wallet when the match
 * ends, not when the summary is made.
 */
#include "core/profile/match_summary.hpp"

#include <gtest/gtest.h>

#include "core/account/device_auth.hpp"
#include "core/account/user_session.hpp"
#include "core/match/game_state_harness.hpp"
#include "core/profile/account_rewards.hpp"
#include "core/profile/credit_wallet.hpp"
#include "core/profile/unlock_store.hpp"
#include "support/match_setup.hpp"

namespace quillon::testing {
namespace {

// The player at 0 and the rivals in reach of each other only through the player.
constexpr const char* FACE_OFF = R"(
      .  .  .  .
    .  .  .  .  .
   .  .  .  .  .  .
  .  .  1  .  0  .  .
   .  .  .  .  .  .
    .  .  .  .  .
      .  .  .  2
)";

// Ties the match of the base fixture to an AccountRewards, so that what a case does on the board
// shows up in the rewards that summary() reads.
class MatchSummaryTest : public MatchTest {
 protected:
  MatchSummaryTest() {
    // The session, wallet and unlocks are cached in static state that outlives a test, so they are
    // dropped before the case starts and again after it.
    forget();
    state.set_rewards(rewards_);
  }
  ~MatchSummaryTest() override {
    // Signs out before the caches are dropped, so that the next test does not begin with this
    // one's account.
    UserSession::sign_out();
    forget();
  }
  static void forget() {
    UserSession::forget_cache();
    CreditWallet::forget_cache();
    UnlockStore::forget_cache();
  }
  static void sign_in(const char* id, const char* kind) {
    // A fatal assertion inside a helper returns from the helper alone; the calling test goes on
    // and fails at its later checks.
    ASSERT_TRUE(UserSession::adopt({{"id", id}, {"kind", kind}}));
  }
  // The player walks into the rival at 1 and the fight goes to `winner`, its loser folding.
  void fight_rival(int winner) {
    ASSERT_TRUE(state.move_active_to({0, 0}));
    // at() is given the loser: character 1 when the player at 0 wins, otherwise the player.
    settle_with_loser(at(winner == 0 ? 1 : 0));
  }
  MatchSummary summary() {
    const auto made = MatchSummary::of(state, rewards_);
    EXPECT_TRUE(made.has_value());
    // Falls back to a default summary when there is none, so the caller's checks fail one by one
    // instead of reading an empty optional.
    return made.value_or(MatchSummary{});
  }

  AccountRewards rewards_;
};

TEST_F(MatchSummaryTest, AWinTellsThePlacingTheFightsTheCreditsBankedAndTheAchievementsWithTheirRewards) {
  struct Case {
    const char* id;
    const char* kind;
    bool banks;
  };
  const std::vector<Case> cases = {{DeviceAuth::ACCOUNT_ID, DeviceAuth::KIND, true},
                                   {"guest-1700000000-0042", "guest", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Rewards and match are built anew in each round, so the guest does not inherit the fights or
    // credits of the account before it.
    AccountRewards rewards;
    GameState match{rewards};
    match.set_computer_chooser(computer_play());
    sign_in(c.id, c.kind);
    TestRoster roster;
    ASSERT_TRUE(roster.load_into(match));
    // The flag says whether the computer steers the side, so plain is the player here and weak the
    // rival.
    ASSERT_TRUE(match.start_match({{"plain", false}, {"weak", true}}, 7));
    MatchSetup(match).install_picture(FACE_OFF);
    // Two credits in hand before the fight plus one from the pot give the 3 checked below.
    MatchSetup::set_credits_found(MatchSetup(match).character(0), 2);
    ASSERT_TRUE(match.move_active_to({0, 0}));
    Combat& fight = *match.pending_combat();
    // The player walked in as attacker, so the defender folding gives the player the win, and with
    // one rival the match too.
    fight.fold(fight.defender());
    match.resolve_pending_combat();
    ASSERT_TRUE(match.finished());

    const auto made = MatchSummary::of(match, rewards);
    ASSERT_TRUE(made.has_value());
    const MatchSummary& s = *made;
    EXPECT_EQ(s.ending, MatchSummary::Ending::WON);
    EXPECT_EQ(s.placing, 1);
    EXPECT_EQ(s.sides, 2);
    EXPECT_EQ(s.rounds, 1);
    EXPECT_EQ(s.fights_won, 1);
    EXPECT_EQ(s.fights_lost, 0);
    EXPECT_EQ(s.credits_found, 3) << "two picked up, one from the pot";
    EXPECT_EQ(s.credits_banked, c.banks ? 3 : 0);
    EXPECT_EQ(s.not_banked_reason, c.banks ? "" : "Credits need an account — guest progress is not saved.");
    // A guest earns the same three achievements as an account; what differs is whether the reward
    // of 20 is paid and the reason given when it is not.
    ASSERT_EQ(s.achievements.size(), 3u);
    EXPECT_EQ(s.achievements[0].title, "First Blood");
    EXPECT_EQ(s.achievements[0].reward_credits, 0);
    EXPECT_EQ(s.achievements[1].title, "Last One Standing");
    EXPECT_EQ(s.achievements[1].description, "Win your first match.");
    EXPECT_EQ(s.achievements[1].reward_credits, 20);
    EXPECT_EQ(s.achievements[1].reward_paid, c.banks);
    EXPECT_EQ(s.achievements[1].withheld_reason, c.banks ? "" : CreditWallet::cannot_earn_reason());
    EXPECT_EQ(s.achievements[2].title, "Untouchable");
    // 3 credits found and 20 for Last One Standing make 23; the other two achievements add nothing
    // here.
    EXPECT_EQ(CreditWallet::balance(), c.banks ? 23 : 0) << "the summary tells what the wallet holds";
  }
}

TEST_F(MatchSummaryTest, ThePlayerOutPlacesBehindEverySideStillStanding) {
  sign_in(DeviceAuth::ACCOUNT_ID, DeviceAuth::KIND);
  ASSERT_TRUE(roster_.load_into(state));
  ASSERT_TRUE(state.start_match({{"weak", false}, {"plain", true}, {"other", true}}, 7));
  MatchSetup(state).install_picture(FACE_OFF);
  MatchSetup::set_credits_found(at(0), 3);
  fight_rival(1);
  ASSERT_TRUE(state.finished());
  const MatchSummary s = summary();
  EXPECT_EQ(s.ending, MatchSummary::Ending::OUT);
  // Two rivals are still standing when the player falls, so the place is 2 + 1 = 3, and the match
  // ends without their playing on.
  EXPECT_EQ(s.placing, 3);
  EXPECT_EQ(s.sides, 3);
  EXPECT_EQ(s.fights_won, 0);
  EXPECT_EQ(s.fights_lost, 1);
  EXPECT_EQ(s.credits_found, 3);
  EXPECT_EQ(s.credits_banked, 3);
  EXPECT_EQ(s.not_banked_reason, "");
  EXPECT_TRUE(s.achievements.empty());
}

TEST_F(MatchSummaryTest, AnAbandonedMatchTellsWhatWasFoundAndThatNothingIsBanked) {
  sign_in(DeviceAuth::ACCOUNT_ID, DeviceAuth::KIND);
  ASSERT_TRUE(roster_.load_into(state));
  ASSERT_TRUE(state.start_match({{"plain", false}, {"weak", true}, {"other", true}}, 7));
  MatchSetup(state).install_picture(FACE_OFF);
  MatchSetup::set_credits_found(at(0), 4);
  MatchSetup(state).set_round_number(6);
  fight_rival(0);  // the weak rival is out; the match goes on
  ASSERT_FALSE(state.finished());
  const MatchSummary s = summary();
  EXPECT_EQ(s.ending, MatchSummary::Ending::ABANDONED);
  // The match has not ended, so there is no place yet and 0 stands for that.
  EXPECT_EQ(s.placing, 0);
  EXPECT_EQ(s.rounds, 6);
  EXPECT_EQ(s.fights_won, 1);
  // 4 set above and 1 from the pot of the won fight; they are reported as found although the
  // wallet gets none of them.
  EXPECT_EQ(s.credits_found, 5);
  EXPECT_EQ(s.credits_banked, 0);
  EXPECT_EQ(s.not_banked_reason, MatchSummary::ABANDONED_REASON);
  ASSERT_EQ(s.achievements.size(), 1u) << "what was earned on the way stays earned";
  EXPECT_EQ(s.achievements[0].title, "First Blood");
  // First Blood carries no credits, so keeping the achievement leaves the wallet empty.
  EXPECT_EQ(CreditWallet::balance(), 0);
}

TEST_F(MatchSummaryTest, TheRewardsNoteWhatEitherWayOfBankingKept) {
  sign_in(DeviceAuth::ACCOUNT_ID, DeviceAuth::KIND);
  AccountRewards once_per_match;
  EXPECT_FALSE(once_per_match.banking_done());
  // Credits can be banked under a match key or, as further down, without one; both ways must leave
  // the same notes for the summary to read.
  EXPECT_EQ(once_per_match.bank_match_credits("match-1", 6), 6);
  EXPECT_TRUE(once_per_match.banking_done());
  EXPECT_EQ(once_per_match.credits_offered(), 6);
  EXPECT_EQ(once_per_match.credits_banked(), 6);
  UserSession::sign_out();
  AccountRewards signed_out;
  EXPECT_EQ(signed_out.bank_credits(4), 0);
  // The offer is noted even when nothing is kept, so that the summary can show both the credits
  // found and the reason they were not banked.
  EXPECT_EQ(signed_out.credits_offered(), 4);
  EXPECT_EQ(signed_out.not_banked_reason(), "Sign in to keep the credits you find.");
}

TEST_F(MatchSummaryTest, AMatchWithoutThePlayerOrNotStartedHasNoSummary) {
  // There are two ways to have no summary: no match has been started, or, as below, the computer
  // steers all the sides.
  EXPECT_FALSE(MatchSummary::of(state, rewards_).has_value());
  ASSERT_TRUE(roster_.load_into(state));
  ASSERT_TRUE(state.start_match({{"plain", true}, {"weak", true}}, 7));
  EXPECT_FALSE(MatchSummary::of(state, rewards_).has_value());
}

TEST_F(MatchSummaryTest, ATwinPairIsOneSideAndItsSistersFightsAddUp) {
  sign_in(DeviceAuth::ACCOUNT_ID, DeviceAuth::KIND);
  ASSERT_TRUE(roster_.load_into(state));
  ASSERT_TRUE(state.start_match({{"gemini", false}, {"plain", true}, {"other", true}}, 7));
  // Three entries give four characters because gemini is played as two, so sides cannot be counted
  // from the list of characters.
  ASSERT_EQ(state.characters().size(), 4u);
  MatchSetup(state).install_board(Board(4), {{0, {0, 0}}, {1, {3, 0}}, {2, {-3, 0}}, {3, {0, 3}}});
  // The sisters are characters 0 and 1, and their records of 1-0 and 0-1 add up to 1 and 1. The 4
  // wins set on character 2 belong to a rival and must stay out.
  MatchSetup::set_fights(at(0), 1, 0);
  MatchSetup::set_fights(at(1), 0, 1);
  MatchSetup::set_fights(at(2), 4, 0);
  const MatchSummary s = summary();
  EXPECT_EQ(s.sides, 3);
  EXPECT_EQ(s.fights_won, 1);
  EXPECT_EQ(s.fights_lost, 1);
}

}  // namespace
}  // namespace quillon::testing
