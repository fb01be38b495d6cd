/*
 * Drives the achievement rules through the game events that trigger them, such as a won fight, a
 * finished match, a purchase or a new day, and checks what is then stored, paid and reported.
 * Earned entries and the lists behind stepped achievements are kept per account in the unlock
 * store, rewards go to the credit wallet, and the fixture's back end records the unlock and step
 * calls it receives. Tests sign in before they expect anything to be earned. Those that swap the
 * packaged roster set the root back at the end, because it is shared static state.
 */
#include "core/profile/achievements.hpp"

#include <gtest/gtest.h>

#include <set>

#include "support/accounts_fixture.hpp"
#include "core/rules/character.hpp"
#include "core/profile/character_unlocks.hpp"
#include "core/profile/local_achievements.hpp"
#include "core/platform/packaged_files.hpp"
#include "core/profile/powerup_unlocks.hpp"
#include "support/match_setup.hpp"
#include "support/temp_folder.hpp"

namespace quillon {
namespace {

using testing::LogCapture;

class AchievementsTest : public testing::AccountsTest {
 protected:
  // Shields are full at 2 of 2, so a match won with an unchanged player also earns untouchable. A
  // test that does not want that lowers them first.
  static Character player(const std::string& id = "alice") {
    Character character;
    MatchSetup::set_id(character, id);
    character.set_steered_by_computer(false);
    MatchSetup::set_max_shields(character, 2);
    MatchSetup::set_shields(character, 2);
    return character;
  }
  // Differs from player only in who steers and in the default id, so a refused award can be put
  // down to the steering.
  static Character computer(const std::string& id = "malone") {
    Character character = player(id);
    character.set_steered_by_computer(true);
    return character;
  }
  // Stops the clock at local noon of the date.
  static void play_on(int year, int month, int day) {
    // Whole days times 86400 seconds, plus 12 * 3600 = 43200, puts the clock half a day away from
    // either change of date.
    Clock::set_fixed(Clock::days_from_civil(year, month, day) * 86400 + 12 * 3600);
  }
  // Reads for whichever account is signed in at the time of the call, so a later sign_in changes
  // what it returns.
  std::vector<std::string> list(const char* key) {
    return UnlockStore::config().get_value(UserSession::account_id(), key, 0).as_string_list();
  }
};

TEST_F(AchievementsTest, TheTableHasTwelveUniqueEntriesWithinTheLimits) {
  // Sets drop repeats, so it takes twelve different values to reach a size of 12.
  std::set<std::string_view> keys, play_ids;
  for (const auto& entry : Achievements::DEFINITIONS) {
    keys.insert(entry.key);
    play_ids.insert(entry.play_id);
    // Comparing addresses shows that the lookup returns the table's own entry and not a copy. A
    // repeated key would also fail here for one of its two entries.
    EXPECT_EQ(Achievements::definition(entry.key), &entry);
  }
  EXPECT_EQ(keys.size(), 12u);
  EXPECT_EQ(play_ids.size(), 12u);
  EXPECT_EQ(Achievements::definition("first_match_win")->reward_credits, 20);
  EXPECT_EQ(Achievements::definition("nope"), nullptr);
}

TEST_F(AchievementsTest, AwardingEarnsOnceRecordsReportsAndLogs) {
  LogCapture log;
  EXPECT_FALSE(Achievements::award("made_up"));
  EXPECT_TRUE(log.contains("[WARN ] Unknown achievement 'made_up'"));
  EXPECT_FALSE(Achievements::award("ring_bearer")) << "no account, nothing earned";

  sign_in("g-1");
  EXPECT_TRUE(Achievements::award("ring_bearer"));
  EXPECT_FALSE(Achievements::award("ring_bearer"));
  EXPECT_TRUE(Achievements::is_earned("ring_bearer"));
  // Two calls were made but one unlock arrived, so the refused repeat never reached the back end.
  EXPECT_EQ(back_end->unlocked, (std::vector<std::string>{"ACH_RING_BEARER"}));
  EXPECT_EQ(log.count("[INFO ] Achievement earned: Ring Bearer"), 1);
  UnlockStore::reload();
  // An earned achievement is stored like any other unlock, with its key behind the prefix
  // "achievement:".
  EXPECT_TRUE(UnlockStore::owns("g-1", "achievement:ring_bearer"));

  sign_in("g-2");
  EXPECT_FALSE(Achievements::is_earned("ring_bearer")) << "earned per account";
}

TEST_F(AchievementsTest, AFirstMatchWinPaysAnAccountAndWithholdsFromAGuest) {
  sign_in("g-1");
  LogCapture log;
  Character winner = player();
  // One of the two shields is missing, which keeps this win from earning untouchable as well.
  MatchSetup::set_shields(winner, 1);
  Achievements::on_match_won(&winner);
  EXPECT_TRUE(Achievements::is_earned("first_match_win"));
  EXPECT_EQ(CreditWallet::balance(), 20);
  EXPECT_TRUE(log.contains("[INFO ] Rewarded 20 credits for Last One Standing"));
  EXPECT_FALSE(Achievements::is_earned("untouchable"));

  sign_in_as_guest();
  log.clear();
  // The guest is another account, so the same win earns the achievement afresh, but its 20 credits
  // are not paid out.
  Achievements::on_match_won(&winner);
  EXPECT_TRUE(Achievements::is_earned("first_match_win"));
  EXPECT_TRUE(log.contains("[INFO ] Reward of 20 withheld: this account cannot bank credits"));
  EXPECT_EQ(CreditWallet::balance(), 0);
}

TEST_F(AchievementsTest, TheRewardCanCompleteTheNestEgg) {
  sign_in("g-1");
  // 80 banked and the 20 for first_match_win make exactly the 100 that nest_egg needs. The test
  // never calls on_wallet_changed itself, so the check has to follow from the win.
  CreditWallet::bank(80);
  Character winner = player();
  Achievements::on_match_won(&winner);
  EXPECT_TRUE(Achievements::is_earned("untouchable")) << "full shields at the end";
  EXPECT_TRUE(Achievements::is_earned("nest_egg"));
}

TEST_F(AchievementsTest, ComputerCharactersAndNoWinnerEarnNothing) {
  sign_in("g-1");
  Character bot = computer();
  // The streak is above the three a human needs and the ring is held, so it is the steering that
  // must stop these awards.
  MatchSetup::set_combat_win_streak(bot, 5);
  MatchSetup::set_has_ring(bot, true);
  Achievements::on_combat_won(nullptr);
  Achievements::on_combat_won(&bot);
  Achievements::on_match_ended(bot);
  Achievements::on_match_won(nullptr);
  Achievements::on_match_won(&bot);
  EXPECT_TRUE(back_end->unlocked.empty());
  // Refused events must not even create the unlocks file.
  EXPECT_FALSE(storage.exists("QUILLON_UNLOCKS.cfg"));
  // This event carries no character, so unlike the ones above it cannot turn a computer away.
  Achievements::on_ring_taken();
  EXPECT_TRUE(Achievements::is_earned("ring_bearer")) << "whoever takes the ring";
}

TEST_F(AchievementsTest, FightsEarnFirstBloodAndAStreakOfThree) {
  sign_in("g-1");
  Character hero = player();
  MatchSetup::set_combat_win_streak(hero, 2);
  Achievements::on_combat_won(&hero);
  EXPECT_TRUE(Achievements::is_earned("first_combat_win"));
  EXPECT_FALSE(Achievements::is_earned("hot_streak"));
  MatchSetup::set_combat_win_streak(hero, 3);
  Achievements::on_combat_won(&hero);
  EXPECT_TRUE(Achievements::is_earned("hot_streak"));
}

TEST_F(AchievementsTest, KeepingTheRingNeedsAMatchWithoutALostFight) {
  sign_in("g-1");
  Character hero = player();
  MatchSetup::set_has_ring(hero, true);
  // The ring is held in both calls and only the past defeat changes, so that flag alone decides
  // the result.
  MatchSetup::set_ever_defeated(hero, true);
  Achievements::on_match_ended(hero);
  EXPECT_FALSE(Achievements::is_earned("kept_the_ring"));
  MatchSetup::set_ever_defeated(hero, false);
  Achievements::on_match_ended(hero);
  EXPECT_TRUE(Achievements::is_earned("kept_the_ring"));
}

TEST_F(AchievementsTest, StartingMatchesCountsCharactersOnce) {
  // The return value is the number of different characters the account has started a match with.
  // It is 0 without a session or with an empty id, and stays 1 when alice starts again.
  EXPECT_EQ(Achievements::on_match_started("alice"), 0);
  sign_in("g-1");
  EXPECT_EQ(Achievements::on_match_started(""), 0);
  EXPECT_EQ(Achievements::on_match_started("alice"), 1);
  EXPECT_EQ(Achievements::on_match_started("alice"), 1);
  EXPECT_FALSE(Achievements::is_earned("second_character"));
  EXPECT_EQ(Achievements::on_match_started("fabe"), 2);
  EXPECT_TRUE(Achievements::is_earned("second_character"));
  EXPECT_EQ(list(Achievements::PLAYED_IDS_KEY), (std::vector<std::string>{"alice", "fabe"}));
}

TEST_F(AchievementsTest, WinningWithEveryCharacterCountsEachOnceUpToTheRosterSize) {
  // A roster of two lets two winners complete the set, and the roster size is read from this
  // folder once the root points to it.
  testing::TempFolder data;
  data.write("data/characters.json", R"({"characters": [{"id": "alice"}, {"id": "fabe"}]})");
  PackagedFiles::set_root(data.path().string());
  EXPECT_EQ(Achievements::roster_size(), 2);

  sign_in("g-1");
  Character alice = player("alice");
  Achievements::on_match_won(&alice);
  Achievements::on_match_won(&alice);
  EXPECT_EQ(list(Achievements::WON_WITH_KEY), (std::vector<std::string>{"alice"}));
  EXPECT_FALSE(Achievements::is_earned("won_with_everyone"));
  Character fabe = player("fabe");
  Achievements::on_match_won(&fabe);
  EXPECT_TRUE(Achievements::is_earned("won_with_everyone"));
  // Alice's second win sends no report: the 1 comes from her first win and the 2 from fabe's.
  EXPECT_EQ(back_end->steps_set, (std::vector<std::pair<std::string, int>>{
                                     {"ACH_WON_WITH_EVERYONE", 1}, {"ACH_WON_WITH_EVERYONE", 2}}));

  // A roster without characters and a file that is not JSON both fall back to 8. Each rewrite
  // takes effect without a reset, so the size must not be remembered from an earlier read.
  data.write("data/characters.json", R"({"characters": []})");
  EXPECT_EQ(Achievements::roster_size(), 8);
  data.write("data/characters.json", "not json");
  EXPECT_EQ(Achievements::roster_size(), 8);
  PackagedFiles::set_root("");
  EXPECT_EQ(Achievements::roster_size(), 11) << "the shipped roster";
}

TEST_F(AchievementsTest, StoredListsThatAreNotListsReadAsEmpty) {
  // The stored value is plain text where a list belongs. Had it been taken as a list holding
  // alice, starting with fabe would return 2 instead of 1.
  storage.write("QUILLON_UNLOCKS.cfg", "[g-1]\nmeta:characters_played=\"alice\"\n");
  sign_in("g-1");
  EXPECT_EQ(Achievements::on_match_started("fabe"), 1);
}

TEST_F(AchievementsTest, OwningEveryCommunityCardEarnsWellArmed) {
  Achievements::on_cards_changed();
  EXPECT_TRUE(back_end->steps_set.empty());
  sign_in("g-1");
  // The credits must cover all the community cards, since the loop stops the test at the first
  // purchase that fails.
  CreditWallet::bank(2500);
  for (const auto card : GameConfig::COMMUNITY_POWERUPS) {
    ASSERT_TRUE(PowerupUnlocks::purchase(std::string(card)));
    Achievements::on_cards_changed();
  }
  EXPECT_TRUE(Achievements::is_earned("well_armed"));
  // Each purchase is followed by one report, so five cards give five reports and the last one
  // carries the full count.
  ASSERT_EQ(back_end->steps_set.size(), 5u);
  EXPECT_EQ(back_end->steps_set.back(), (std::pair<std::string, int>{"ACH_WELL_ARMED", 5}));
}

TEST_F(AchievementsTest, UnlockingEveryPricedCharacterEarnsFullDeck) {
  sign_in("g-1");
  // Only kael_vorne and alice have a price here, so the goal is 2 although four ids are passed in.
  // The first purchase therefore reports 1 and the second reports 2 and completes it.
  const std::vector<std::string> roster = {"wild_bill", "nyx_9", "kael_vorne", "alice"};
  Achievements::on_unlocks_changed({"wild_bill", "nyx_9"});
  EXPECT_TRUE(back_end->steps_set.empty()) << "nothing priced, nothing to count";
  CreditWallet::bank(300);
  ASSERT_TRUE(CharacterUnlocks::purchase("kael_vorne"));
  Achievements::on_unlocks_changed(roster);
  EXPECT_FALSE(Achievements::is_earned("roster_unlocked"));
  ASSERT_TRUE(CharacterUnlocks::purchase("alice"));
  Achievements::on_unlocks_changed(roster);
  EXPECT_TRUE(Achievements::is_earned("roster_unlocked"));
  EXPECT_EQ(back_end->steps_set, (std::vector<std::pair<std::string, int>>{
                                     {"ACH_ROSTER_UNLOCKED", 1}, {"ACH_ROSTER_UNLOCKED", 2}}));
}

TEST_F(AchievementsTest, TheListTellsEveryAchievementsStateAndTheStepsOfTheSteppedOnes) {
  testing::TempFolder data;
  data.write("data/characters.json",
             R"({"characters": [{"id": "wild_bill"}, {"id": "kael_vorne"}, {"id": "alice"}, {"id": "fabe"}]})");
  PackagedFiles::set_root(data.path().string());
  struct Steps {
    bool earned;
    int done;
    int needed;
  };
  // Asks for the statuses anew on every call, so the answer follows each event and each rewrite of
  // the roster. The -1 marks a key that was not found, because 0 is a real value for both step
  // counts.
  auto steps = [](std::string_view key) {
    for (const auto& status : Achievements::statuses()) {
      if (status.definition->key == key) return Steps{status.earned, status.steps_done, status.steps_needed};
    }
    return Steps{false, -1, -1};
  };

  // Signed out: nothing earned, nothing begun, every entry listed in the table's order.
  const auto signed_out = Achievements::statuses();
  ASSERT_EQ(signed_out.size(), Achievements::DEFINITIONS.size());
  for (std::size_t i = 0; i < signed_out.size(); ++i) {
    EXPECT_EQ(signed_out[i].definition, &Achievements::DEFINITIONS[i]);
    EXPECT_FALSE(signed_out[i].earned);
    EXPECT_EQ(signed_out[i].steps_done, 0);
  }
  // wild_bill has no price, which leaves three of the four ids to unlock.
  EXPECT_EQ(steps("roster_unlocked").needed, 3) << "the priced characters of the roster";
  EXPECT_EQ(steps("well_armed").needed, 5);
  EXPECT_EQ(steps("won_with_everyone").needed, 4);
  EXPECT_EQ(steps("first_combat_win").needed, 0) << "earned in one feat";

  sign_in("g-1");
  CreditWallet::bank(1200);
  ASSERT_TRUE(CharacterUnlocks::purchase("alice"));
  ASSERT_TRUE(PowerupUnlocks::purchase("engage"));
  Character alice = player("alice");
  Achievements::on_combat_won(&alice);
  Achievements::on_match_won(&alice);
  EXPECT_TRUE(steps("first_combat_win").earned);
  EXPECT_FALSE(steps("hot_streak").earned);
  const Steps roster = steps("roster_unlocked");
  // Buying alice and winning with alice feed separate counts: one of the three priced characters
  // here, and one of the four in the roster for won_with_everyone.
  EXPECT_EQ(roster.done, 1);
  EXPECT_EQ(roster.needed, 3);
  EXPECT_EQ(steps("well_armed").done, 1);
  EXPECT_EQ(steps("won_with_everyone").done, 1);

  // Earned once, complete for good, even when the roster grows afterwards.
  Character fabe = player("fabe");
  Character wild_bill = player("wild_bill");
  Character kael = player("kael_vorne");
  // Alice has already won, so these three bring the count to four of four.
  for (Character* winner : {&fabe, &wild_bill, &kael}) Achievements::on_match_won(winner);
  ASSERT_TRUE(Achievements::is_earned("won_with_everyone"));
  // The roster now has five characters while the account has won with four. An achievement already
  // earned must still show its steps as complete, not as 4 of 5.
  data.write("data/characters.json",
             R"({"characters": [{"id": "wild_bill"}, {"id": "kael_vorne"}, {"id": "alice"}, {"id": "fabe"},
                                {"id": "gemini"}]})");
  const Steps all = steps("won_with_everyone");
  EXPECT_TRUE(all.earned);
  EXPECT_EQ(all.done, all.needed);
  PackagedFiles::set_root("");
}

TEST_F(AchievementsTest, TheNestEggNeedsAnAccountThatCanBankAHundred) {
  sign_in_as_guest();
  Achievements::on_wallet_changed();
  EXPECT_FALSE(Achievements::is_earned("nest_egg"));
  sign_in("g-1");
  // Tests both sides of the limit: 99 is not enough, and one more credit reaches 100.
  CreditWallet::bank(99);
  Achievements::on_wallet_changed();
  EXPECT_FALSE(Achievements::is_earned("nest_egg"));
  CreditWallet::bank(1);
  Achievements::on_wallet_changed();
  EXPECT_TRUE(Achievements::is_earned("nest_egg"));
}

TEST_F(AchievementsTest, PlayingOnTwoDaysInARowEarnsTheStreak) {
  EXPECT_EQ(Achievements::on_session_started(), 0);
  sign_in("g-1");
  // The two days lie across a month and a year end, so comparing day numbers alone would miss that
  // 31 and 1 are neighbours.
  play_on(2025, 12, 31);
  EXPECT_EQ(Achievements::on_session_started(), 1);
  // The last day played is stored as year-month-day text, which the next session compares with its
  // own date.
  EXPECT_EQ(UnlockStore::config().get_value("g-1", Achievements::LAST_PLAYED_KEY, "").as_string(),
            "2025-12-31");
  play_on(2026, 1, 1);
  EXPECT_EQ(Achievements::on_session_started(), 2);
  EXPECT_TRUE(Achievements::is_earned("two_day_streak"));

  const std::string before = storage.read("QUILLON_UNLOCKS.cfg");
  EXPECT_EQ(Achievements::on_session_started(), 2);
  EXPECT_EQ(storage.read("QUILLON_UNLOCKS.cfg"), before)
      << "a second call on the same day changes nothing";
}

TEST_F(AchievementsTest, AGapOrAMalformedDateEarnsNoStreak) {
  sign_in("g-1");
  play_on(2026, 3, 1);
  Achievements::on_session_started();
  play_on(2026, 3, 3);
  // 2 March was skipped, so the count starts again at 1 instead of growing to 2, and the second
  // call on the same day leaves it at 1.
  EXPECT_EQ(Achievements::on_session_started(), 1);
  EXPECT_EQ(Achievements::on_session_started(), 1);

  // The last session was on 3 March, so a session on the 4th would normally make a streak of 2.
  // Overwriting the stored date with text that cannot be read must bring the count back to 1.
  UnlockStore::config().set_value("g-1", Achievements::LAST_PLAYED_KEY, "2026-03-x");
  play_on(2026, 3, 4);
  EXPECT_EQ(Achievements::on_session_started(), 1);
  EXPECT_FALSE(Achievements::is_earned("two_day_streak"));
}

TEST(AchievementsDates, ThePreviousDayRule) {
  struct Case {
    const char* earlier;
    const char* later;
    bool next;
  };
  // The true rows cross a year end, month ends and February in leap and common years, and show
  // that 2026-5-1 is accepted without leading zeros. The false rows hold a gap, a reversed pair,
  // the same day twice and text that is no valid date. Month 13 must fail even though its two days
  // follow each other.
  const std::vector<Case> cases = {
      {"2025-12-31", "2026-01-01", true},
      {"2024-02-28", "2024-02-29", true},
      {"2024-02-29", "2024-03-01", true},
      {"2023-02-28", "2023-03-01", true},
      {"2026-04-30", "2026-05-01", true},
      {"2026-5-1", "2026-05-02", true},
      {"2026-03-01", "2026-03-03", false},
      {"2026-03-02", "2026-03-01", false},
      {"2026-03-01", "2026-03-01", false},
      {"2026-03-x", "2026-03-02", false},
      {"2026-13-01", "2026-13-02", false},
      {"2026-03-32", "2026-04-02", false},
      {"0000-03-01", "0000-03-02", false},
      {"2026-03-01-", "2026-03-02", false},
      {"2026--03-01", "2026-03-02", false},
      {"+2026-03-01", "2026-03-02", false},
      {"", "2026-03-02", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Achievements::is_previous_day(c.earlier, c.later), c.next)
        << c.earlier << " " << c.later;
  }
}

TEST(LocalAchievementsTest, IsTheDefaultBackEndAndOnlyWritesDebugLines) {
  // Passing null selects the local provider, so the result does not depend on a back end that an
  // earlier test installed.
  AchievementProvider::set_active(nullptr);
  EXPECT_EQ(AchievementProvider::active().provider_id(), "local");
  // The local provider calls itself unavailable and still accepts the unlock and step calls made
  // below.
  EXPECT_FALSE(AchievementProvider::active().is_available());
  // Both messages are written at debug level, so the level is lowered before the calls. It is
  // shared by the whole process and is put back once they are done.
  const auto previous = Log::level();
  Log::set_level(Log::Level::DEBUG);
  LogCapture log;
  AchievementProvider::active().unlock("ACH_NEST_EGG");
  AchievementProvider::active().set_steps("ACH_WELL_ARMED", 3);
  Log::set_level(previous);
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{"[DEBUG] Achievement unlocked locally: ACH_NEST_EGG",
                                      "[DEBUG] Achievement progress locally: ACH_WELL_ARMED = 3"}));
}

}  // namespace
}  // namespace quillon
