// A phone may die at any instant of a purchase. A child process banks and buys without
// pause and is killed at random moments; after every kill the next run must find each
// credit either in the balance or in something owned.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <string>
#include <vector>

#include "support/accounts_fixture.hpp"
#include "core/account/device_auth.hpp"
#include "core/account/play_games_auth.hpp"
#include "core/profile/character_unlocks.hpp"
#include "core/profile/credit_wallet.hpp"
#include "core/profile/powerup_unlocks.hpp"
#include "core/base/rng.hpp"
#include "core/profile/unlock_store.hpp"
#include "core/account/user_session.hpp"

namespace quillon {
namespace {

constexpr int KILLS = 300;
constexpr int MOST_ACCOUNTS = 400;

// Both kinds of account that bank and spend: the first is this device's own account, and
// Google Play Games players and further device-kind accounts take turns after it.
std::string account_name(int n) { return n == 0 ? DeviceAuth::ACCOUNT_ID : "g-kill-" + std::to_string(n); }
const char* account_kind(int n) { return n % 2 == 0 ? DeviceAuth::KIND : PlayGamesAuth::KIND; }

void forget_everything() {
  CreditWallet::forget_cache();
  UnlockStore::forget_cache();
}

// Credits tied up in what the signed-in account owns.
int owned_value() {
  int total = 0;
  for (const auto& [id, price] : CharacterUnlocks::PRICES) {
    if (CharacterUnlocks::is_unlocked(std::string(id))) total += price;
  }
  for (const auto& [card, price] : PowerupUnlocks::PRICES) {
    if (PowerupUnlocks::is_unlocked(std::string(card))) total += price;
  }
  return total;
}

// Read straight from the unlocks file, so no account has to be signed in to ask.
bool account_owns_everything(const std::string& account) {
  for (const auto& [id, price] : CharacterUnlocks::PRICES) {
    if (!UnlockStore::owns(account, std::string(id))) return false;
  }
  for (const auto& [card, price] : PowerupUnlocks::PRICES) {
    if (!UnlockStore::owns(account, UnlockStore::POWERUP_PREFIX + std::string(card))) return false;
  }
  return true;
}

// Runs in the child until it is killed: every account buys everything, then the next one.
[[noreturn]] void buy_forever() {
  const int quiet = ::open("/dev/null", O_WRONLY);
  ::dup2(quiet, 1);
  ::dup2(quiet, 2);
  forget_everything();
  int first = 0;
  while (first < MOST_ACCOUNTS && account_owns_everything(account_name(first))) ++first;
  for (int n = first; n < MOST_ACCOUNTS; ++n) {
    if (!UserSession::adopt({{"id", account_name(n)}, {"kind", account_kind(n)}})) ::_exit(3);
    for (const auto& [id, price] : CharacterUnlocks::PRICES) {
      if (CharacterUnlocks::is_unlocked(std::string(id))) continue;
      CreditWallet::bank(price);
      CharacterUnlocks::purchase(std::string(id));
    }
    for (const auto& [card, price] : PowerupUnlocks::PRICES) {
      if (PowerupUnlocks::is_unlocked(std::string(card))) continue;
      CreditWallet::bank(price);
      PowerupUnlocks::purchase(std::string(card));
    }
  }
  ::_exit(0);
}

class PurchaseKillTest : public testing::AccountsTest {};

TEST_F(PurchaseKillTest, NoMomentOfAPurchaseLosesCreditsOrGivesAnUnlockAway) {
  Rng rng(20240611);
  int first_open = 0;  // accounts before it own everything and no child touches them again
  int purchases_cut = 0;
  for (int kill = 0; kill < KILLS; ++kill) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) buy_forever();
    ::usleep(static_cast<useconds_t>(rng.randi_range(0, 60000)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself after kill " << kill;

    forget_everything();
    if (storage.read(CreditWallet::FILE_NAME).find("pending:") != std::string::npos) {
      ++purchases_cut;
    }
    for (int n = first_open; n < MOST_ACCOUNTS; ++n) {
      sign_in(account_name(n), account_kind(n));
      const int lifetime = CreditWallet::lifetime_earned();
      if (lifetime == 0) break;
      ASSERT_EQ(CreditWallet::balance() + owned_value(), lifetime)
          << "account " << n << " after kill " << kill;
    }
    EXPECT_EQ(storage.read(CreditWallet::FILE_NAME).find("pending:"), std::string::npos);
    while (first_open < MOST_ACCOUNTS && account_owns_everything(account_name(first_open))) {
      ++first_open;
    }
  }
  // The kills must really have landed inside purchases for the test to mean anything.
  EXPECT_GT(purchases_cut, 0);
}

}  // namespace
}  // namespace quillon
