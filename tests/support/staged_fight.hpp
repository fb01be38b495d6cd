#pragma once
// The player's fight waiting in a match of two, for the combat screen: the match's own two
// characters made like the given ones (see MatchSetup::take_after), the fight dealt from the
// given seed on open ground and played through the match's order of play, as the match
// screen opens it.

#include <cstdint>

#include <gtest/gtest.h>

#include "ai/ai_player.hpp"
#include "ai/match_flow.hpp"
#include "core/fight/combat.hpp"
#include "core/match/game_state.hpp"
#include "core/match/game_state_harness.hpp"
#include "core/rules/character.hpp"
#include "support/match_setup.hpp"

namespace quillon::testing {

// Side by side on open grass, so no tile lends either of them anything.
inline constexpr const char* FIGHT_FIELD = R"(
      .  .  .  .
    .  .  .  .  .
   .  .  .  .  .  .
  .  .  0  1  .  .  .
   .  .  .  .  .  .
    .  .  .  .  .
      .  .  .  .
)";

class StagedFight {
 public:
  // Exactly one of the two is the player's.
  StagedFight(const Character& attacker, const Character& defender, std::uint64_t seed) {
    EXPECT_NE(attacker.is_ai(), defender.is_ai());
    EXPECT_TRUE(roster_.load_into(state_));
    EXPECT_TRUE(flow_.start(seats({"plain", "other"}, true), seed));
    MatchSetup setup(state_);
    setup.install_picture(FIGHT_FIELD);
    Character& player = setup.character(0);
    Character& computer = setup.character(1);
    MatchSetup::take_after(player, attacker.is_ai() ? defender : attacker);
    MatchSetup::take_after(computer, attacker.is_ai() ? attacker : defender);
    fight_ = attacker.is_ai() ? &setup.start_fight(computer, player, seed) : &setup.start_fight(player, computer, seed);
  }

  MatchFlow& flow() { return flow_; }
  GameState& state() { return state_; }
  Combat& fight() { return *fight_; }
  // The match's characters the fight is fought by.
  const Character& attacker() const { return *fight_->attacker().character; }
  const Character& defender() const { return *fight_->defender().character; }
  const CombatSide& player_side() const { return *flow_.player_side(); }

 private:
  TestRoster roster_;
  GameState state_;
  AIPlayer computer_{1};
  MatchFlow flow_{state_, computer_};
  Combat* fight_ = nullptr;
};

}  // namespace quillon::testing
