// A match as the game keeps it for an account: its journal in storage after every
// decision, a match rebuilt from it exactly where it stood, a finished match filed away
// for its replay, a move taken back, and a saved match that cannot be trusted refused
// with nothing else stored touched.

#include "ai/live_match.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ai/match_simulator.hpp"
#include "core/hex/hex.hpp"
#include "core/journal/match_digest.hpp"
#include "core/profile/account_rewards.hpp"
#include "core/profile/credit_wallet.hpp"
#include "core/profile/unlock_store.hpp"
#include "core/rules/character.hpp"
#include "core/rules/roster.hpp"
#include "support/accounts_fixture.hpp"
#include "support/quiet_log.hpp"
#include "support/scripted_player.hpp"

namespace quillon::testing {
namespace {

using Next = MatchFlow::Next;

const Roster& packaged_roster() {
  static const Roster roster = [] {
    Roster loaded;
    EXPECT_TRUE(loaded.load());
    return loaded;
  }();
  return roster;
}

class LiveMatchTest : public AccountsTest {
 protected:
  LiveMatchTest() {
    sign_in(ACCOUNT);
    options.rewards = &rewards;
    options.account = ACCOUNT;
    options.roster = &packaged_roster();
  }

  static LiveMatch::Setup setup_for(std::uint64_t seed, int players = 4) {
    LiveMatch::Setup setup;
    setup.seed = seed;
    for (const std::string& id : MatchSimulator(packaged_roster()).draw_lineup(players, seed)) {
      setup.seats.push_back({id, !setup.seats.empty()});
    }
    return setup;
  }
  std::string stored() const {
    return storage.read(std::filesystem::path(JournalStore(ACCOUNT).path()).filename().string());
  }
  std::string stored_replay() const {
    return storage.read(std::filesystem::path(JournalStore(ACCOUNT).replay_path()).filename().string());
  }

  static constexpr const char* ACCOUNT = "g-player-1";
  QuietLog quiet_;
  AccountRewards rewards;
  LiveMatch::Options options;
};

TEST_F(LiveMatchTest, AMatchResumedFromStorageStandsWhereItStoodAndGoesOnTheSame) {
  int turns_heard = 0;
  options.before_start = [&turns_heard](GameState& state) {
    state.turn_began.connect([&turns_heard](const Character&) { ++turns_heard; });
  };
  LiveMatch::Made made = LiveMatch::start(options, setup_for(3));
  ASSERT_TRUE(made.match) << made.refusal;
  EXPECT_EQ(turns_heard, 1) << "the first turn is heard by whoever connected before the start";
  LiveMatch& played = *made.match;
  const ScriptedPlayer script(3);
  for (int decision = 0; decision < 25; ++decision) {
    ASSERT_EQ(script.play(played.flow(), 1), 1);
    ASSERT_EQ(stored(), played.journal().to_text()) << "after decision " << decision;
  }

  const int heard_before = turns_heard;
  const LiveMatch::Made resumed = LiveMatch::resume(options);
  ASSERT_TRUE(resumed.match) << resumed.refusal;
  EXPECT_EQ(turns_heard, heard_before) << "a rebuild is not heard";
  EXPECT_EQ(resumed.match->flow().digest(), played.flow().digest());
  EXPECT_EQ(resumed.match->flow().next(), played.flow().next());
  EXPECT_EQ(resumed.match->seed(), played.seed());
  EXPECT_EQ(resumed.match->journal(), played.journal());

  // The two go on alike; only the resumed one writes the journal from here.
  LiveMatch& going_on = *resumed.match;
  for (int decision = 0; decision < 15; ++decision) {
    script.play(going_on.flow(), 1);
    script.play(played.flow(), 1);
    ASSERT_EQ(going_on.flow().digest(), played.flow().digest()) << "decision " << decision;
  }
}

TEST_F(LiveMatchTest, AFinishedMatchIsFiledAwayForItsReplayWhichPlaysItAgain) {
  LiveMatch::Made made = LiveMatch::start(options, setup_for(5, 3));
  ASSERT_TRUE(made.match);
  ScriptedPlayer(5).play(made.match->flow());
  made.match->flow().run_until_player();
  ASSERT_TRUE(made.match->state().finished());
  EXPECT_EQ(stored(), "<missing>");
  EXPECT_EQ(stored_replay(), made.match->journal().to_text());
  EXPECT_EQ(LiveMatch::resume(options).match, nullptr);
  EXPECT_EQ(LiveMatch::resume(options).refusal, "");

  const JournalStore::Loaded replay = JournalStore(ACCOUNT).load_replay();
  ASSERT_EQ(replay.status, JournalStore::Status::READ);
  const int lifetime = CreditWallet::lifetime_earned();
  LiveMatch::Made watched = LiveMatch::watch(*replay.journal, &packaged_roster());
  ASSERT_TRUE(watched.match) << watched.refusal;
  MatchReplayer& replayer = *watched.match->replayer();
  while (replayer.play_next()) {
  }
  EXPECT_EQ(replayer.refusal(), "");
  watched.match->flow().run_until_player();
  EXPECT_EQ(watched.match->flow().digest(), made.match->flow().digest());
  // Watching banks nothing and stores nothing.
  EXPECT_EQ(CreditWallet::lifetime_earned(), lifetime);
  EXPECT_EQ(stored(), "<missing>");
}

TEST_F(LiveMatchTest, AnAbandonedMatchLeavesNothingToResume) {
  LiveMatch::Made made = LiveMatch::start(options, setup_for(8));
  ASSERT_TRUE(made.match);
  ScriptedPlayer(8).play(made.match->flow(), 3);
  made.match->abandon();
  EXPECT_EQ(stored(), "<missing>");
  EXPECT_EQ(LiveMatch::resume(options).match, nullptr);
  // A match nobody can steer keeps no journal at all.
  LiveMatch::Options watched = options;
  watched.account.clear();
  LiveMatch::Made alone = LiveMatch::start(watched, setup_for(8));
  ASSERT_TRUE(alone.match);
  EXPECT_TRUE(JournalStore::every_path().empty());
}

TEST_F(LiveMatchTest, AMoveTakenBackIsAMatchPlayedAgainWithoutIt) {
  LiveMatch::Made made = LiveMatch::start(options, setup_for(11));
  ASSERT_TRUE(made.match);
  std::unique_ptr<LiveMatch> match = std::move(made.match);
  match->flow().run_until_player();
  ASSERT_EQ(match->flow().next(), Next::PLAYER_TURN);
  // A step onto a plain tile out of everybody's reach reveals nothing.
  const GameState& state = match->state();
  const Character& me = *state.active_character();
  HexCoord quiet_tile = NOWHERE;
  for (const auto& entry : state.legal_moves()) {
    const HexTile* tile = state.board().get_tile(entry.coord);
    bool near = false;
    for (const Character& other : state.characters()) {
      near = near || (&other != &me && Hex::distance(other.coord(), entry.coord) <= me.range_stat() + 1);
    }
    if (entry.coord != me.coord() && !tile->has_ability() && !near) quiet_tile = entry.coord;
  }
  ASSERT_NE(quiet_tile, NOWHERE);
  const std::uint64_t before = match->flow().digest();
  const HexCoord from = me.coord();
  ASSERT_TRUE(match->flow().move(quiet_tile));
  ASSERT_EQ(match->flow().why_not_undo_move(), "");

  LiveMatch::Made undone = match->undo_move();
  ASSERT_TRUE(undone.match) << undone.refusal;
  match = std::move(undone.match);
  EXPECT_EQ(match->flow().digest(), before);
  EXPECT_EQ(match->state().active_character()->coord(), from);
  EXPECT_TRUE(match->journal().entries.empty());
  EXPECT_EQ(stored(), match->journal().to_text());
  // And the match goes on from there, written as before.
  ASSERT_TRUE(match->flow().move(quiet_tile));
  EXPECT_EQ(stored(), match->journal().to_text());
  EXPECT_EQ(match->undo_move().refusal, "");
}

TEST_F(LiveMatchTest, TheDeckKeepsTheCardsItBeganWithThoughMoreAreBoughtLater) {
  ASSERT_TRUE(UnlockStore::record(ACCOUNT, "powerup:money_grab"));
  LiveMatch::Made made = LiveMatch::start(options, setup_for(13));
  ASSERT_TRUE(made.match);
  EXPECT_EQ(made.match->journal().deck_cards, (std::vector<std::string>{"money_grab"}));
  ScriptedPlayer(13).play(made.match->flow(), 10);
  ASSERT_TRUE(UnlockStore::record(ACCOUNT, "powerup:engage"));
  const LiveMatch::Made resumed = LiveMatch::resume(options);
  ASSERT_TRUE(resumed.match) << resumed.refusal;
  EXPECT_EQ(resumed.match->flow().digest(), made.match->flow().digest());
}

// Neither a journal that was tampered with nor one whose match the rules no longer give
// is played: the player is told where it went wrong, and only discarding it removes it.
TEST_F(LiveMatchTest, AJournalThatDoesNotReplayIsRefusedAndNothingStoredIsTouched) {
  LiveMatch::Made made = LiveMatch::start(options, setup_for(17));
  ASSERT_TRUE(made.match);
  ScriptedPlayer(17).play(made.match->flow(), 12);
  MatchJournal journal = made.match->journal();
  made.match.reset();
  CreditWallet::bank(30);
  const std::string wallet = storage.read(CreditWallet::FILE_NAME);

  const auto refusal_for = [this](const MatchJournal& changed) {
    JournalStore store(ACCOUNT);
    store.save(changed);
    const std::string saved = stored();
    const LiveMatch::Made resumed = LiveMatch::resume(options);
    EXPECT_EQ(resumed.match, nullptr);
    EXPECT_EQ(stored(), saved);
    return resumed.refusal;
  };
  MatchJournal wrong_digest = journal;
  wrong_digest.entries[6].digest ^= 1;
  EXPECT_EQ(refusal_for(wrong_digest).rfind("The saved match could not be rebuilt: after decision 7 of 12 (", 0), 0u)
      << refusal_for(wrong_digest);

  MatchJournal other_seed = journal;
  other_seed.seed += 1;
  EXPECT_EQ(refusal_for(other_seed),
            "The saved match could not be rebuilt: its board or its characters are not the ones it was played with. "
            "The rules or the characters may have changed since it was played.");

  MatchJournal unknown = journal;
  unknown.seats[1].id = "nobody_at_all";
  EXPECT_EQ(refusal_for(unknown),
            "The saved match could not be rebuilt: it names a character this game does not know.");

  MatchJournal impossible = journal;
  JournalEntry call = JournalEntry::plain(JournalEntry::Kind::CALL);
  impossible.entries.insert(impossible.entries.begin(), call);
  EXPECT_NE(refusal_for(impossible).find("decision 1 of 13 (a call in a fight, in round 1) cannot be made"),
            std::string::npos);

  EXPECT_EQ(storage.read(CreditWallet::FILE_NAME), wallet);
  ASSERT_TRUE(LiveMatch::discard(ACCOUNT));
  EXPECT_EQ(stored(), "<missing>");
  EXPECT_EQ(storage.read(CreditWallet::FILE_NAME), wallet);
}

// The run that made the last decision was killed before it could file the match away:
// the credits are banked then, once, and a second end banks nothing more.
TEST_F(LiveMatchTest, CreditsAreBankedOnceWhicheverRunReachesTheEnd) {
  std::uint64_t seed = 0;
  MatchJournal journal;
  int found = 0;
  for (std::uint64_t candidate = 1; candidate < 200 && found == 0; ++candidate) {
    LiveMatch::Options nobody = options;
    nobody.rewards = nullptr;
    nobody.account.clear();
    LiveMatch::Made trial = LiveMatch::start(nobody, setup_for(candidate, 2));
    ScriptedPlayer(candidate).play(trial.match->flow());
    const GameState& state = trial.match->state();
    // A match that ends on the player's own decision, with credits found.
    if (!state.finished() || state.characters().front().credits_found() <= 0) continue;
    seed = candidate;
    found = state.characters().front().credits_found();
  }
  ASSERT_NE(seed, 0u);

  LiveMatch::Made made = LiveMatch::start(options, setup_for(seed, 2));
  ScriptedPlayer(seed).play(made.match->flow());
  ASSERT_TRUE(made.match->state().finished());
  const int banked = CreditWallet::lifetime_earned();
  EXPECT_GE(banked, found);
  journal = made.match->journal();
  made.match.reset();

  // As if the kill came between the last decision's line and the filing away.
  JournalStore(ACCOUNT).save(journal);
  const LiveMatch::Made resumed = LiveMatch::resume(options);
  ASSERT_TRUE(resumed.match) << resumed.refusal;
  EXPECT_TRUE(resumed.match->state().finished());
  EXPECT_EQ(CreditWallet::lifetime_earned(), banked);
  EXPECT_EQ(stored(), "<missing>");
  EXPECT_EQ(stored_replay(), journal.to_text());

  // As if it came before the bank: the match played again banks what it found, once.
  CreditWallet::forget_cache();
  // An empty wallet as the game writes one: an unsealed empty file would be read from the
  // last good copy kept beside it.
  storage.write(CreditWallet::FILE_NAME, SettingsFile::seal(""));
  CreditWallet::forget_cache();
  JournalStore(ACCOUNT).save(journal);
  ASSERT_TRUE(LiveMatch::resume(options).match);
  EXPECT_EQ(CreditWallet::lifetime_earned(), found);
  JournalStore(ACCOUNT).save(journal);
  ASSERT_TRUE(LiveMatch::resume(options).match);
  EXPECT_EQ(CreditWallet::lifetime_earned(), found);
}

}  // namespace
}  // namespace quillon::testing
