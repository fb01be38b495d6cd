// The duel tool's fortress must be the generator's: six rock edges under the landmark,
// so a defender who digs in does so there as in a match.

#include <gtest/gtest.h>

#include "support/cli_run.hpp"

namespace quillon {
namespace {

TEST(DuelFortress, ADefenderWhoDigsInIsDugInOnAFortress) {
  const auto run = testing::run_cli({"duel", "--attacker", "wild_bill", "--defender", "malone",
                                     "--tile", "fortress", "--seed", "1"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("Malone is dug in — Wild Bill draws 1 fewer"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Malone gains 2 bonus draw(s) from cover"), std::string::npos);
}

}  // namespace
}  // namespace quillon
