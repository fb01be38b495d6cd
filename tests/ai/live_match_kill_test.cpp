// A phone may kill the game at any instant of a match. A child process plays a scripted
// match, resuming it from its journal whenever there is one, and is killed at random
// moments again and again, in fights too; the match it finally finishes must be the match
// played without a single interruption: the same end, the same winner, the same credits
// banked, and banked once.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "ai/live_match.hpp"
#include "ai/match_simulator.hpp"
#include "core/base/rng.hpp"
#include "core/journal/match_digest.hpp"
#include "core/profile/account_rewards.hpp"
#include "core/profile/credit_wallet.hpp"
#include "core/rules/character.hpp"
#include "core/rules/roster.hpp"
#include "support/accounts_fixture.hpp"
#include "support/quiet_log.hpp"
#include "support/scripted_player.hpp"

namespace quillon::testing {
namespace {

constexpr int KILLS = 110;
// A long match of three characters, with many fights in it.
constexpr std::uint64_t SEED = 32;
constexpr int PLAYERS = 3;
// The child's pause after each decision, as a player's taps come apart, so that even where
// storage is fast the match lasts long enough for the kills to spread over all of it.
constexpr int PAUSE_MICROSECONDS = 300;
constexpr const char* KILLED = "g-killed";
constexpr const char* SPARED = "g-spared";
constexpr const char* RESULT = "result.txt";

const Roster& packaged_roster() {
  static const Roster roster = [] {
    Roster loaded;
    EXPECT_TRUE(loaded.load());
    return loaded;
  }();
  return roster;
}

LiveMatch::Setup setup() {
  LiveMatch::Setup chosen;
  chosen.seed = SEED;
  for (const std::string& id : MatchSimulator(packaged_roster()).draw_lineup(PLAYERS, SEED)) {
    chosen.seats.push_back({id, !chosen.seats.empty()});
  }
  return chosen;
}

// How a finished match ended, as one line to compare.
std::string ending_of(const LiveMatch& match) {
  const GameState& state = match.state();
  std::ostringstream out;
  out << MatchDigest::text(match.flow().digest()) << " winner "
      << (state.winner() != nullptr ? state.winner()->id() : std::string("none")) << " after round "
      << state.round_number() << " with " << match.journal().entries.size() << " decisions";
  return out.str();
}

// The account's match from where its journal left it (or from the start) to its end;
// without a journal in storage when the match is never to be interrupted.
std::string play_to_the_end(const std::string& account, int pause_microseconds, bool kept = true) {
  AccountRewards rewards;
  LiveMatch::Options options;
  options.rewards = &rewards;
  options.account = kept ? account : std::string();
  options.roster = &packaged_roster();
  std::unique_ptr<LiveMatch> match;
  // A match already filed away: it only has to be watched to its end to know how it ended.
  if (const JournalStore::Loaded done = JournalStore(account).load_replay();
      done.status == JournalStore::Status::READ) {
    LiveMatch::Made watched = LiveMatch::watch(*done.journal, &packaged_roster());
    if (!watched.match) return "the replay does not play: " + watched.refusal;
    while (watched.match->replayer()->play_next()) {
    }
    watched.match->flow().run_until_player();
    return ending_of(*watched.match);
  }
  LiveMatch::Made made = LiveMatch::resume(options);
  if (!made.match && !made.refusal.empty()) return "refused: " + made.refusal;
  if (!made.match) made = LiveMatch::start(options, setup());
  if (!made.match) return "no start: " + made.refusal;
  const ScriptedPlayer script(SEED);
  while (true) {
    made.match->flow().run_until_player();
    if (made.match->flow().next() == MatchFlow::Next::OVER || !script.decide(made.match->flow())) break;
    if (pause_microseconds > 0) ::usleep(static_cast<useconds_t>(pause_microseconds));
  }
  return ending_of(*made.match);
}

[[noreturn]] void child_plays(const std::string& folder, const std::string& account) {
  const int quiet = ::open("/dev/null", O_WRONLY);
  ::dup2(quiet, 1);
  ::dup2(quiet, 2);
  CreditWallet::forget_cache();
  const std::string ending = play_to_the_end(account, PAUSE_MICROSECONDS);
  std::ofstream(folder + "/" + RESULT) << ending;
  ::_exit(0);
}

class LiveMatchKillTest : public AccountsTest {};

TEST_F(LiveMatchKillTest, NoMomentOfAMatchLosesItOrBanksItsCreditsTwice) {
  const QuietLog quiet;
  // The same match played straight through, for another account.
  sign_in(SPARED);
  const std::string spared = play_to_the_end(SPARED, 0, false);
  const int spared_lifetime = CreditWallet::lifetime_earned();
  const int spared_balance = CreditWallet::balance();
  ASSERT_EQ(spared.find("refused"), std::string::npos) << spared;

  const std::string folder = storage.folder().path().string();
  Rng rng(20240612);
  int kills = 0;
  int in_fights = 0;
  std::set<std::size_t> lengths;
  // A match that got to its end before enough kills is played again by a new account: each
  // of them must end as the one played straight through.
  for (int round = 0; kills < KILLS; ++round) {
    const std::string account = std::string(KILLED) + "-" + std::to_string(round);
    sign_in(account.c_str());
    // How long a kill may wait, in microseconds: longer while kills keep landing before the
    // child gets anywhere (a resume takes longer late in the match and on slow storage),
    // shorter while each run gets far, so a few decisions are made between two kills.
    int most_wait = 6000;
    std::size_t furthest = 0;
    int stalled = 0;
    while (true) {
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) child_plays(folder, account);
      int status = 0;
      if (kills < KILLS) {
        std::this_thread::sleep_for(std::chrono::microseconds(rng.randi_range(most_wait / 4, most_wait)));
        ::kill(child, SIGKILL);
      }
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      if (WIFEXITED(status)) {
        ASSERT_EQ(WEXITSTATUS(status), 0);
        break;
      }
      ++kills;
      // Whatever moment it was, what is stored reads, and holds every decision made before.
      CreditWallet::forget_cache();
      const JournalStore::Loaded now = JournalStore(account).load();
      ASSERT_NE(now.status, JournalStore::Status::REFUSED) << now.refusal << " after kill " << kills;
      const std::size_t length = now.journal ? now.journal->entries.size() : furthest;
      if (now.journal) {
        ASSERT_GE(length + 1, furthest) << "a decision was lost after kill " << kills;
        lengths.insert(length);
        const auto& entries = now.journal->entries;
        if (!entries.empty() && entries.back().is_fight_decision() &&
            entries.back().kind != JournalEntry::Kind::LEAVE_FIGHT) {
          ++in_fights;
        }
      }
      if (length <= furthest) {
        if (++stalled >= 2) {
          most_wait += 2000;
          stalled = 0;
        }
      } else {
        stalled = 0;
        if (length - furthest > 2) most_wait = std::max(1000, most_wait - 1500);
      }
      furthest = std::max(furthest, length);
    }
    EXPECT_EQ(storage.read(RESULT), spared) << account;
    CreditWallet::forget_cache();
    EXPECT_EQ(CreditWallet::lifetime_earned(), spared_lifetime) << account;
    EXPECT_EQ(CreditWallet::balance(), spared_balance) << account;
    EXPECT_EQ(JournalStore(account).load().status, JournalStore::Status::NONE) << account;
  }
  EXPECT_GE(kills, 100);
  // The kills fell all through the match, fights included. Under a sanitizer on two cores a
  // resume is slow and the kills landed at only 40 different lengths, so the bar leaves room.
  EXPECT_GE(lengths.size(), 30u);
  EXPECT_GT(in_fights, 5);
  EXPECT_GT(spared_lifetime, 0) << "a match that found nothing proves nothing about banking";
}

}  // namespace
}  // namespace quillon::testing
