// A phone may die at any instant of an award. A child process signs in account after
// account and awards each the achievement that pays a reward, and is killed at random
// moments; now and then the next child starts on what the kill left, so restarts are cut
// short too. Every account must then hold the achievement and its reward, or neither, and
// never the reward twice.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "core/account/user_session.hpp"
#include "core/base/rng.hpp"
#include "core/profile/achievements.hpp"
#include "core/profile/credit_wallet.hpp"
#include "core/profile/progress_change.hpp"
#include "core/profile/unlock_store.hpp"
#include "support/accounts_fixture.hpp"

namespace quillon {
namespace {

constexpr int KILLS = 150;
constexpr int MOST_ACCOUNTS = 3000;
constexpr const char* AWARD = "first_match_win";

std::string account_name(int n) { return "g-award-" + std::to_string(n); }

void forget_everything() {
  CreditWallet::forget_cache();
  UnlockStore::forget_cache();
  UserSession::forget_cache();
}

// Straight from the unlocks file, so nothing is finished by asking.
bool recorded(int n) {
  return UnlockStore::owns(account_name(n), std::string(Achievements::EARNED_PREFIX) + AWARD);
}

[[noreturn]] void award_forever(int first) {
  const int quiet = ::open("/dev/null", O_WRONLY);
  ::dup2(quiet, 1);
  ::dup2(quiet, 2);
  forget_everything();
  for (int n = first; n < MOST_ACCOUNTS; ++n) {
    if (!UserSession::adopt({{"id", account_name(n)}, {"kind", "play_games"}})) ::_exit(3);
    Achievements::award(AWARD);
  }
  ::_exit(0);
}

bool marks_on_disk(const testing::StorageScope& storage) {
  return storage.read(CreditWallet::FILE_NAME).find(ProgressChange::PENDING_PREFIX) !=
         std::string::npos;
}

class AwardKillTest : public testing::AccountsTest {};

TEST_F(AwardKillTest, NoMomentOfAnAwardLosesItsRewardOrPaysItTwice) {
  const int reward = Achievements::definition(AWARD)->reward_credits;
  ASSERT_GT(reward, 0);
  Rng rng(20240612);
  int first_open = 0;  // accounts before it are settled and no child touches them again
  int cut_inside = 0;  // kills that left the change marked in the wallet
  int restarts_on_marks = 0;
  int lost = 0;
  int doubled = 0;
  int unpaid_earned = 0;
  bool look_now = true;
  for (int kill = 0; kill < KILLS; ++kill) {
    forget_everything();
    const bool restarting_on_marks = !look_now && marks_on_disk(storage);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) award_forever(first_open);
    ::usleep(static_cast<useconds_t>(rng.randi_range(0, 40000)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself after kill " << kill;
    if (restarting_on_marks) ++restarts_on_marks;

    const bool marked = marks_on_disk(storage);
    if (marked) ++cut_inside;
    // Half the time the next child starts on what this kill left, as a restart would.
    look_now = !marked || rng.randi_range(0, 1) == 0 || kill == KILLS - 1;
    if (!look_now) continue;

    forget_everything();
    for (int n = first_open; n < MOST_ACCOUNTS; ++n) {
      sign_in(account_name(n));
      const bool earned = Achievements::is_earned(AWARD);
      const int balance = CreditWallet::balance();
      if (!earned && balance == 0 && CreditWallet::lifetime_earned() == 0) break;
      if (earned && balance == 0) ++lost;
      if (balance > reward) ++doubled;
      if (!earned && balance > 0) ++unpaid_earned;
      EXPECT_EQ(balance, earned ? reward : 0) << "account " << n << " after kill " << kill;
      EXPECT_EQ(CreditWallet::lifetime_earned(), balance) << "account " << n;
    }
    EXPECT_FALSE(marks_on_disk(storage)) << "the next load finishes every mark";
    while (first_open < MOST_ACCOUNTS && recorded(first_open)) ++first_open;
  }
  std::printf("[   INFO   ] %d kills, %d inside an award, %d restarts on what a kill left; %d lost, "
              "%d paid twice, %d paid without the achievement; %d accounts awarded\n",
              KILLS, cut_inside, restarts_on_marks, lost, doubled, unpaid_earned, first_open);
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(doubled, 0);
  EXPECT_EQ(unpaid_earned, 0);
  // The kills must really have landed inside awards for the test to mean anything.
  EXPECT_GT(cut_inside, 0);
}

}  // namespace
}  // namespace quillon
