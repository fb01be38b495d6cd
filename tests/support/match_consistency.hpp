#pragma once
// The match's own consistency check (broken_invariant of GameState) as a test assertion,
// for tests to call after every event.
//
//   EXPECT_TRUE(quillon::testing::match_is_consistent(state));

#include <string>

#include <gtest/gtest.h>

#include "core/match/game_state.hpp"

namespace quillon::testing {

inline ::testing::AssertionResult match_is_consistent(const GameState& state) {
  const std::string broken = state.broken_invariant();
  if (broken.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << broken;
}

}  // namespace quillon::testing
