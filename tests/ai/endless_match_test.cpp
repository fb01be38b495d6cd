// Seeded matches that once ran to the round limit, because walls shut the last sides
// apart on the final tiles of the collapse; each must now end.

#include <gtest/gtest.h>

#include "ai/match_simulator.hpp"
#include "core/rules/roster.hpp"

namespace quillon {
namespace {

TEST(EndlessMatch, MatchesThatRanToTheRoundLimitEnd) {
  Roster roster;
  ASSERT_TRUE(roster.load());
  MatchSimulator simulator(roster);
  const std::pair<int, std::uint64_t> cases[] = {
      {4, 9802309848197950493ull}, {4, 4018823182297276358ull}, {4, 17067650511803568291ull},
      {5, 9067770561115061095ull}, {6, 637664729272402508ull},  {6, 16355161986700379864ull},
  };
  for (const auto& [players, seed] : cases) {
    const MatchRecord record = simulator.play(simulator.draw_lineup(players, seed), seed);
    EXPECT_FALSE(record.fault) << players << " " << seed << ": " << record.fault_reason;
    EXPECT_LT(record.rounds, 200) << players << " " << seed;
  }
}

}  // namespace
}  // namespace quillon
