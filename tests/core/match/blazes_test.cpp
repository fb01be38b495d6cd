/*
 * Checks that fires keep the order they were lit in, take a new owner and end round when relit,
 * and go out once that round is reached.
 */
#include "core/match/blazes.hpp"

#include <gtest/gtest.h>

#include "core/rules/character.hpp"

namespace quillon {
namespace {

TEST(Blazes, RelightingRenewsInPlaceAndFiresGoOutWhenTheirRoundComes) {
  const Character first;
  const Character second;
  Blazes blazes;
  blazes.light({0, 0}, 4, first);
  blazes.light({1, 0}, 5, first);
  blazes.light({0, 0}, 6, second);  // renewed for its new owner, still first in order
  EXPECT_EQ(blazes.tiles(), (std::vector<HexCoord>{{0, 0}, {1, 0}}));
  ASSERT_NE(blazes.at({0, 0}), nullptr);
  EXPECT_EQ(blazes.at({0, 0})->owner, &second);
  EXPECT_EQ(blazes.at({0, 0})->out_round, 6);
  EXPECT_FALSE(blazes.is_burning({2, 0}));

  // The first fire was to end in round 4, so nothing going out here proves that relighting moved
  // its end to 6.
  EXPECT_FALSE(blazes.put_out(4));
  EXPECT_TRUE(blazes.put_out(5));
  EXPECT_EQ(blazes.tiles(), (std::vector<HexCoord>{{0, 0}}));
  EXPECT_TRUE(blazes.put_out(9));
  EXPECT_TRUE(blazes.tiles().empty());
}

}  // namespace
}  // namespace quillon
