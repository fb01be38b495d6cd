/*
 * Checks a queue of tiles that fall due in given rounds: run offers the due ones to a callback,
 * whose answer decides whether an entry leaves the queue.
 */
#include "core/match/respawns.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace quillon {
namespace {

TEST(Respawns, OnlyDueOnesAreOfferedInOrderAndATurnedDownOneWaits) {
  Respawns respawns;
  respawns.schedule(3, {0, 0});
  respawns.schedule(5, {1, 0});
  respawns.schedule(3, {2, 0});
  std::vector<HexCoord> offered;
  const auto refuse_first = [&](HexCoord was) {
    offered.push_back(was);
    return was != HexCoord{0, 0};  // no tile for this one yet
  };
  respawns.run(2, refuse_first);
  EXPECT_TRUE(offered.empty());
  respawns.run(3, refuse_first);
  // (0, 0) was turned down and waits for a later run, (2, 0) was taken and is gone, and (1, 0) is
  // not due before round 5.
  EXPECT_EQ(offered, (std::vector<HexCoord>{{0, 0}, {2, 0}}));
  offered.clear();
  respawns.run(5, [&](HexCoord was) {
    offered.push_back(was);
    return true;
  });
  EXPECT_EQ(offered, (std::vector<HexCoord>{{0, 0}, {1, 0}}));
  EXPECT_TRUE(respawns.empty());
}

}  // namespace
}  // namespace quillon
