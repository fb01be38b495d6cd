/*
 * Checks how the seats of a match are filled from a roster, and that a cast which cannot be made
 * comes back empty with the reason in the stream.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/game_launcher.hpp"

namespace quillon {
namespace {

TEST(GameLauncherCast, ThePlayerFirstThenTheWatchedFourThenTheRosterAndClearErrors) {
  const std::vector<std::string> roster{"wild_bill", "nyx_9", "kael_vorne", "alice", "old_growth", "fabe"};
  std::ostringstream err;
  // With no name given, wild_bill takes the first seat; alice and old_growth then come ahead of
  // nyx_9, although the roster lists nyx_9 second.
  EXPECT_EQ(GameLauncher::choose_cast(roster, "", 4, err),
            (std::vector<std::string>{"wild_bill", "alice", "old_growth", "nyx_9"}));
  EXPECT_EQ(GameLauncher::choose_cast(roster, "fabe", 3, err),
            (std::vector<std::string>{"fabe", "wild_bill", "alice"}));
  EXPECT_EQ(GameLauncher::choose_cast(roster, "alice", 6, err).size(), 6u);
  EXPECT_TRUE(err.str().empty());

  EXPECT_TRUE(GameLauncher::choose_cast(roster, "nobody", 4, err).empty());
  EXPECT_NE(err.str().find("--play: no character 'nobody'"), std::string::npos) << err.str();
  std::ostringstream short_roster;
  EXPECT_TRUE(GameLauncher::choose_cast({"alice", "fabe"}, "", 4, short_roster).empty());
  EXPECT_NE(short_roster.str().find("only 2 characters for 4 seats"), std::string::npos);
}

}  // namespace
}  // namespace quillon
