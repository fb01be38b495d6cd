/*
 * Checks the single slot that carries a match's seats from one screen to the next, and the scaling
 * of base sizes to screen units.
 */
#include "ui/widgets/game_handoff.hpp"

#include <gtest/gtest.h>

#include "ui/widgets/ui_scale.hpp"

namespace quillon {
namespace {

TEST(GameHandoff, TakeReturnsTheRecordOnceThenAnEmptyOne) {
  // The slot is shared by the whole process, so whatever an earlier test left is taken out first.
  GameHandoff::take();
  EXPECT_TRUE(GameHandoff::take().empty());
  HandoffRecord first;
  first.selections = {{"wild_bill", false}, {"alice", true}};
  GameHandoff::put(first);
  HandoffRecord later;
  later.selections = {{"alice", true}, {"redrum", true}};
  later.watch_mode = true;
  GameHandoff::put(later);
  EXPECT_EQ(GameHandoff::take(), later) << "a later put replaces the earlier one";
  EXPECT_TRUE(GameHandoff::take().empty());
  EXPECT_FALSE(GameHandoff::has_record());
}

TEST(UIScale, BaseSizesTimesThreeRounded) {
  EXPECT_EQ(UIScale::f(11), 33);
  EXPECT_EQ(UIScale::f(26), 78);
  // 10.5 times three is 31.5, which rounds up to 32; cutting off the fraction would give 31.
  EXPECT_EQ(UIScale::f(10.5), 32);
  EXPECT_EQ(UIScale::f(0), 0);
}

}  // namespace
}  // namespace quillon
