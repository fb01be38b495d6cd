/*
 * Puts account records into UserSession, through adopt or the fixture's sign-in helpers, and
 * checks them twice: through the accessors and as the exact text of QUILLON_ACCOUNT.cfg in the
 * fixture's storage. UserSession is used through static calls, so what it remembers is shared
 * state. A test that wants to know what reached the file calls forget_cache first, and the next
 * accessor then loads from the file. The refusal and failure tests read the captured log as well,
 * since adopt and the accessors report trouble there rather than by throwing.
 */
#include "core/account/user_session.hpp"

#include <gtest/gtest.h>

#include <cerrno>

#include "support/accounts_fixture.hpp"
#include "core/base/clock.hpp"
#include "core/settings/settings_file.hpp"

namespace quillon {
namespace {

using testing::LogCapture;

class UserSessionTest : public testing::AccountsTest {};

TEST_F(UserSessionTest, StartsSignedOutAndAdoptsARecord) {
  EXPECT_FALSE(UserSession::has_session());
  EXPECT_EQ(UserSession::account_id(), "");
  EXPECT_EQ(UserSession::kind(), "");
  EXPECT_FALSE(UserSession::is_guest());

  // The record carries no display_name, so adopt fills in "Player", and first_seen is stamped from
  // the fixed clock, NOW.
  ASSERT_TRUE(UserSession::adopt({{"id", "g-123"}, {"kind", "play_games"}}));
  EXPECT_TRUE(UserSession::has_session());
  EXPECT_EQ(UserSession::display_name(), "Player");
  EXPECT_EQ(storage.read("QUILLON_ACCOUNT.cfg"),
            SettingsFile::seal("[account]\nid=\"g-123\"\nkind=\"play_games\"\ndisplay_name=\"Player\"\nfirst_seen="
                               "1700000000\n"));
  // Without this the accessors could answer from memory, and the checks below would pass even if
  // the file held something else.
  UserSession::forget_cache();
  EXPECT_EQ(UserSession::account_id(), "g-123");
  EXPECT_EQ(UserSession::first_seen(), NOW);
  EXPECT_EQ(UserSession::path(), storage.file("QUILLON_ACCOUNT.cfg"));
}

TEST_F(UserSessionTest, ASecondAccountKeepsTheFirstSeenTimeAndSigningOutKeepsItToo) {
  sign_in_as_guest();
  EXPECT_TRUE(UserSession::is_guest());
  // A first_seen stamped anew by the second sign-in would read NOW + 5000, so moving the clock is
  // what makes the later check mean something.
  Clock::set_fixed(NOW + 5000);
  sign_in("g-2");
  EXPECT_EQ(UserSession::account_id(), "g-2");
  EXPECT_EQ(UserSession::display_name(), "Ada");
  EXPECT_EQ(UserSession::first_seen(), NOW);

  // Signing out rewrites the file rather than deleting it: id, kind and display_name go and
  // first_seen stays.
  UserSession::sign_out();
  EXPECT_FALSE(UserSession::has_session());
  EXPECT_EQ(storage.read("QUILLON_ACCOUNT.cfg"), SettingsFile::seal("[account]\nfirst_seen=1700000000\n"));
}

TEST_F(UserSessionTest, RefusesRecordsItCannotStoreAndWritesNothing) {
  LogCapture log;
  // An empty id counts as a missing one, so all four records end in the same warning.
  const std::vector<AccountRecord> refused = {
      {},
      {{"id", "g-1"}},
      {{"kind", "guest"}},
      {{"id", ""}, {"kind", "guest"}},
  };
  for (const auto& record : refused) EXPECT_FALSE(UserSession::adopt(record));
  EXPECT_EQ(log.count("[WARN ] Refusing to adopt an account with no id or kind"), 4);

  // These characters are refused in an id although a display name may hold them; spaces,
  // semicolons and colons pass in both, as the round-trip test shows.
  for (const std::string id : {"a]b", "a=b", "line\nbreak", "cr\r"}) {
    EXPECT_FALSE(UserSession::adopt({{"id", id}, {"kind", "play_games"}})) << id;
  }
  EXPECT_EQ(log.count("[WARN ] Refusing to adopt an account whose id cannot be stored"), 4);
  EXPECT_FALSE(UserSession::has_session());
  EXPECT_FALSE(storage.exists("QUILLON_ACCOUNT.cfg"));
}

TEST_F(UserSessionTest, DisplayNamesWithAwkwardCharactersRoundTrip) {
  const std::string name = "\"Zed\" \\o/ [x]=y\nsecond line";
  ASSERT_TRUE(
      UserSession::adopt({{"id", "g-1 ; odd:id"}, {"kind", "play_games"}, {"display_name", name}}));
  UserSession::forget_cache();
  EXPECT_EQ(UserSession::display_name(), name);
  EXPECT_EQ(UserSession::account_id(), "g-1 ; odd:id");
}

TEST_F(UserSessionTest, SigningOutOnADeviceThatNeverSignedInWritesNoFile) {
  UserSession::sign_out();
  EXPECT_FALSE(storage.exists("QUILLON_ACCOUNT.cfg"));
}

TEST_F(UserSessionTest, AnUnreadableAccountFileMeansSignedOutAndIsKeptAside) {
  // The quote after g-1 is left open, so the text does not parse. It must be in place before
  // has_session, the call that loads the file and logs the EILSEQ warning.
  storage.write("QUILLON_ACCOUNT.cfg", "[account]\nid=\"g-1\nkind=\"play_games\"\n");
  LogCapture log;
  EXPECT_FALSE(UserSession::has_session());
  EXPECT_TRUE(log.contains("[WARN ] Could not read the account file (" + std::to_string(EILSEQ) +
                           "); starting signed out"));
  // Once a new account has been saved, the damaged text stands beside it under the .unreadable
  // name instead of being overwritten.
  sign_in("g-9");
  EXPECT_TRUE(storage.exists("QUILLON_ACCOUNT.cfg.unreadable"));
  UserSession::forget_cache();
  EXPECT_EQ(UserSession::account_id(), "g-9");
}

TEST_F(UserSessionTest, AFailedSaveIsWarnedAboutAndTheSessionHoldsForTheRun) {
  // A directory occupies the path of the save's .tmp file, so writing there fails with EISDIR. The
  // x inside keeps the directory from being empty, and so from being removed by a plain remove.
  std::filesystem::create_directories(storage.file("QUILLON_ACCOUNT.cfg.tmp/x"));
  LogCapture log;
  sign_in("g-1");
  EXPECT_TRUE(
      log.contains("[WARN ] Could not save the account file (" + std::to_string(EISDIR) + ")"));
  // No forget_cache here: the account lives in memory alone after the failed save, and dropping it
  // would lose the session.
  EXPECT_EQ(UserSession::account_id(), "g-1");
}

TEST_F(UserSessionTest, OffersGooglePlayFirstThenTheDeviceAccountThenTheGuest) {
  // A desktop system: the device account is offered between the two.
  const auto providers = UserSession::providers();
  ASSERT_EQ(providers.size(), 3u);
  EXPECT_EQ(providers[0]->provider_id(), "play_games");
  EXPECT_EQ(providers[1]->provider_id(), "device");
  EXPECT_EQ(providers[2]->provider_id(), "guest");
}

TEST_F(UserSessionTest, AStoredSessionOfEveryKindStillLoads) {
  struct Case {
    const char* file;
    std::string id;
    std::string kind;
    std::string name;
    bool guest;
  };
  const std::vector<Case> cases = {
      {"[account]\nid=\"guest-1690000000-0042\"\nkind=\"guest\"\ndisplay_name=\"Guest\"\nfirst_seen=1690000000\n",
       "guest-1690000000-0042", "guest", "Guest", true},
      {"[account]\nid=\"g-123\"\nkind=\"play_games\"\ndisplay_name=\"Ada\"\nfirst_seen=1690000000\n", "g-123",
       "play_games", "Ada", false},
      {"[account]\nid=\"device\"\nkind=\"device\"\ndisplay_name=\"Player\"\nfirst_seen=1690000000\n", "device",
       "device", "Player", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // The text goes in without SettingsFile::seal and must load all the same, while the file that
    // sign_out writes below is expected sealed.
    storage.write("QUILLON_ACCOUNT.cfg", c.file);
    // From the second case on, the cache still holds the signed-out state of the case before.
    UserSession::forget_cache();
    EXPECT_TRUE(UserSession::has_session());
    EXPECT_EQ(UserSession::account_id(), c.id);
    EXPECT_EQ(UserSession::kind(), c.kind);
    EXPECT_EQ(UserSession::display_name(), c.name);
    EXPECT_EQ(UserSession::is_guest(), c.guest);
    EXPECT_EQ(UserSession::first_seen(), 1690000000);
    // Signing out keeps the file's form: only the session's three keys go.
    UserSession::sign_out();
    EXPECT_EQ(storage.read("QUILLON_ACCOUNT.cfg"), SettingsFile::seal("[account]\nfirst_seen=1690000000\n"));
  }
}

}  // namespace
}  // namespace quillon
