/*
 * Checks that the last character and player count are stored separately for each signed-in
 * account. Each test signs in through the fixture, sets or reads values through AccountPrefs and
 * compares them with QUILLON.cfg in the test storage.
 */
#include "core/account/account_prefs.hpp"

#include <gtest/gtest.h>

#include "core/settings/settings_file.hpp"

#include "core/settings/user_prefs.hpp"
#include "support/accounts_fixture.hpp"

namespace quillon {
namespace {

// The preference cache outlives a single test, so it is dropped on both sides to keep values from
// leaking in or out.
class AccountPrefsTest : public testing::AccountsTest {
 protected:
  AccountPrefsTest() { UserPrefs::forget_cache(); }
  ~AccountPrefsTest() override { UserPrefs::forget_cache(); }
};

// With nobody signed in, reads give the empty name or the caller's fallback, and writes do not
// even create the file.
TEST_F(AccountPrefsTest, NothingIsKeptForNobody) {
  EXPECT_EQ(AccountPrefs::last_character(), "");
  EXPECT_EQ(AccountPrefs::player_count(4), 4);
  AccountPrefs::set_last_character("alice");
  AccountPrefs::set_player_count(6);
  EXPECT_FALSE(storage.exists("QUILLON.cfg"));
}

TEST_F(AccountPrefsTest, EachAccountKeepsItsOwnChoicesAcrossSigningOutAndRestarts) {
  sign_in("device", "device");
  AccountPrefs::set_last_character("alice");
  AccountPrefs::set_player_count(6);
  sign_in("g-2");
  EXPECT_EQ(AccountPrefs::last_character(), "") << "another account starts from the defaults";
  EXPECT_EQ(AccountPrefs::player_count(4), 4);
  AccountPrefs::set_player_count(3);

  UserSession::sign_out();
  // Clearing the cache stands in for a restart: the values below have to come from the file.
  UserPrefs::forget_cache();
  sign_in("device", "device");
  EXPECT_EQ(AccountPrefs::last_character(), "alice");
  EXPECT_EQ(AccountPrefs::player_count(4), 6);
  // The account id is part of each key, so g-2's count of 3 sits beside the device's 6 without
  // replacing it.
  EXPECT_EQ(storage.read("QUILLON.cfg"),
            SettingsFile::seal("[player]\nlast_character:device=\"alice\"\nplayer_count:device=6\nplayer_count:g-2=3\n"));
}

// Both values have the wrong type, text for the count and a number for the name, and each falls
// back on its own.
TEST_F(AccountPrefsTest, AStoredCountThatIsNotAWholeNumberReadsAsTheFallback) {
  storage.write("QUILLON.cfg", "[player]\nplayer_count:g-1=\"six\"\nlast_character:g-1=7\n");
  sign_in("g-1");
  EXPECT_EQ(AccountPrefs::player_count(4), 4);
  EXPECT_EQ(AccountPrefs::last_character(), "");
}

}  // namespace
}  // namespace quillon
