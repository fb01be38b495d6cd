// A character boxed in on a sanctuary: the start-of-turn check for walled-in characters
// must not log the sanctuary line at every one of its turns; only a walk logs it.

#include <gtest/gtest.h>

#include "core/match/game_state.hpp"
#include "core/match/game_state_harness.hpp"
#include "core/hex/hex.hpp"
#include "support/log_capture.hpp"

namespace quillon {
namespace {

using testing::MatchTest;

class SanctuaryTurnLog : public MatchTest {};

// Plain (0) stands walled in on a sanctuary; Other (1) is walled in beside it.
constexpr const char* WALLED_IN_PAIR = R"(
   1  .
 .  0  .
   .  .
)";

TEST_F(SanctuaryTurnLog, ABoxedInCharacterOnASanctuaryIsNotAnnouncedEveryTurn) {
  start({"plain", "other"}, WALLED_IN_PAIR);
  for (int d : {Hex::NE, Hex::SE, Hex::S, Hex::SW, Hex::NW}) {
    MatchSetup(state).board().set_shared_edge({0, 0}, d, Terrain::Kind::WALLS);
  }
  for (int d : {Hex::SE, Hex::SW}) MatchSetup(state).board().set_shared_edge({0, -1}, d, Terrain::Kind::WALLS);
  tile({0, 0}).landmark = Landmark::SANCTUARY;

  testing::LogCapture log;
  for (int turn = 0; turn < 6; ++turn) ASSERT_TRUE(state.end_turn());
  EXPECT_EQ(log.count("[INFO ] Plain stands on sanctuary — no combat"), 0);
  EXPECT_FALSE(state.pending_combat());
  EXPECT_TRUE(events.named("combat_started").empty());
}

}  // namespace
}  // namespace quillon
