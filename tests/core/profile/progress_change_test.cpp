#include "core/profile/progress_change.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/platform/private_storage.hpp"
#include "core/profile/achievements.hpp"
#include "core/profile/credit_wallet.hpp"
#include "core/profile/unlock_store.hpp"
#include "support/accounts_fixture.hpp"

namespace quillon {
namespace {

class ProgressChangeTest : public testing::AccountsTest {};

// A platform that copies the folder elsewhere (the browser's storage) must never copy the
// wallet of a change without its unlocks, nor hear of a change before it is whole.
TEST_F(ProgressChangeTest, NothingIsWrittenUntilTheOutermostChangeCommitsAndTheFolderHearsOfItOnce) {
  sign_in("g-1");
  int heard = 0;
  const ScopedConnection listening = PrivateStorage::changed().connect_scoped([&] { ++heard; });
  {
    ProgressChange outer;
    EXPECT_TRUE(Achievements::award("first_match_win"));
    EXPECT_EQ(CreditWallet::bank(5), 5);
    EXPECT_EQ(CreditWallet::balance(), 25);
    EXPECT_FALSE(storage.exists(CreditWallet::FILE_NAME));
    EXPECT_FALSE(storage.exists(UnlockStore::FILE_NAME));
    EXPECT_TRUE(back_end->unlocked.empty()) << "the back end hears only of what is stored";
    EXPECT_EQ(heard, 0);
  }
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(back_end->unlocked, (std::vector<std::string>{"ACH_FIRST_MATCH_WIN"}));
  CreditWallet::forget_cache();
  UnlockStore::forget_cache();
  EXPECT_EQ(CreditWallet::balance(), 25);
  EXPECT_TRUE(Achievements::is_earned("first_match_win"));
  EXPECT_EQ(storage.read(CreditWallet::FILE_NAME).find(ProgressChange::PENDING_PREFIX), std::string::npos);
}

}  // namespace
}  // namespace quillon
