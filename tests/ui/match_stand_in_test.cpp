#include "ui/match_stand_in.hpp"

#include <gtest/gtest.h>

#include "support/front_fixture.hpp"
#include "ui/main_menu.hpp"

namespace quillon::testing {
namespace {

class MatchStandInTest : public FrontTest {};

TEST_F(MatchStandInTest, PlaysTheHandedOverSeatsAndLeadsBackOrAgain) {
  // The record must be put before the screen opens, because the screen takes it on the way in.
  GameHandoff::put({{{"wild_bill", false}, {"nyx_9", true}}, false, 0});
  auto& match = harness.open<MatchStandIn>();
  EXPECT_FALSE(GameHandoff::has_record()) << "the record is taken";
  EXPECT_EQ(match.record().selections.size(), 2u);
  EXPECT_TRUE(match.winner() == "wild_bill" || match.winner() == "nyx_9" || match.winner().empty());
  // A copy, because the tap replaces the screen that match refers to; the reference is not used
  // after it.
  const std::vector<HandoffSeat> seats = match.record().selections;
  harness.tap("PlayAgainButton");
  harness.step();
  auto* again = screen_as<MatchStandIn>();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->record().selections, seats) << "the same seats on a new board";
  harness.tap("MainMenuButton");
  harness.step();
  EXPECT_NE(screen_as<MainMenu>(), nullptr);
}

}  // namespace
}  // namespace quillon::testing
