/*
 * Plays whole matches by random choice and checks the match rules after each event, then damages a
 * small match by hand to see which broken rule is named. line_up picks the characters, play_match
 * connects an EventRecorder and a SeededDriver to a fresh GameState, and the driver takes turns
 * until the match ends or the limit is hit. The recorder is connected before the match starts, so
 * the opening events are recorded and checked too. The driver's choices come only from its own
 * seeded generator and the state, which is what lets two runs be compared line by line.
 */
#include <gtest/gtest.h>

#include "core/rules/game_config.hpp"
#include "core/match/game_state.hpp"
#include "core/match/game_state_harness.hpp"
#include "core/base/rng.hpp"
#include "support/match_setup.hpp"

namespace quillon::testing {
namespace {

// Plays whole matches on generated boards with the shipped roster: random moves, board
// cards now and then, twin switches, every prompt answered and every fight played out.
// Its own generator takes the match seed, so one seed always plays one match.
class SeededDriver {
 public:
  // The handlers only set a flag, because they run while the state is still inside the call that
  // raised the prompt; answer_prompts replies once that call has returned. They hold this, so no
  // prompt may be raised after the driver is gone.
  SeededDriver(GameState& state, std::uint64_t seed) : state_(state), rng_(seed) {
    state_.refusal_choice_required.connect([this](const Character&, const Character&) { refusal_asked_ = true; });
    state_.ring_choice_required.connect([this](const Character&, const Character&) { ring_asked_ = true; });
  }

  // Plays until the match is over or the turn limit is reached; the number of turns played.
  int play(int turn_limit) {
    int turns = 0;
    while (!state_.finished() && turns < turn_limit) {
      play_turn();
      ++turns;
    }
    return turns;
  }

 private:
  // Each flag is cleared before its answer goes in, so a prompt of the same kind raised by that
  // answer sets it again and is not lost. The pending fight is looked up last, as the two answers
  // have left it.
  void answer_prompts() {
    if (refusal_asked_) {
      refusal_asked_ = false;
      state_.resolve_refusal_choice(rng_.randf() < 0.5);
    }
    if (ring_asked_) {
      ring_asked_ = false;
      state_.resolve_ring_choice(rng_.randf() < 0.5);
    }
    if (state_.pending_combat()) state_.resolve_pending_combat(true);
  }

  void play_cards(const Character& mover) {
    // A copy, so playing a card cannot disturb the loop over the hand.
    const Character::CardList hand = mover.hand();
    for (const auto& card : hand) {
      if (state_.finished() || rng_.randf() < 0.5) continue;
      if (card == "engage") {
        std::vector<HexCoord> targets;
        for (const auto& tile : state_.board().tiles()) {
          if (state_.can_engage_to(mover, tile.coord)) targets.push_back(tile.coord);
        }
        if (!targets.empty()) {
          // Both ends of the range can be drawn, hence size - 1, and the list must not be empty:
          // three targets give an index from 0 to 2.
          state_.play_engage(mover, targets[static_cast<std::size_t>(
                                        rng_.randi_range(0, static_cast<std::int64_t>(targets.size()) - 1))]);
        }
      } else {
        state_.play_movement_powerup(mover, card);
      }
      answer_prompts();
    }
    if (mover.has_ring() && !mover.is_ai() && rng_.randf() < 0.1) state_.discard_ring(mover);
  }

  void move_once() {
    const Character* mover = state_.active_character();
    if (mover == nullptr || state_.finished()) return;
    std::vector<HexCoord> options;
    for (const auto& entry : state_.legal_moves()) {
      // A move to the mover's own tile is refused, which would fail the expectation below.
      if (entry.coord != mover->coord()) options.push_back(entry.coord);
    }
    if (options.empty()) return;
    const auto pick = rng_.randi_range(0, static_cast<std::int64_t>(options.size()) - 1);
    EXPECT_TRUE(state_.move_active_to(options[static_cast<std::size_t>(pick)]));
    answer_prompts();
  }

  void play_turn() {
    // Prompts left open by the previous end_turn are answered first; that can finish the match, so
    // the check comes before the active character is dereferenced.
    answer_prompts();
    if (state_.finished()) return;
    const Character& mover = *state_.active_character();
    play_cards(mover);
    move_once();
    if (rng_.randf() < 0.5) move_once();
    if (state_.twin_ready_to_switch() != nullptr && rng_.randf() < 0.7 && state_.switch_twin()) {
      move_once();
    }
    if (state_.finished()) return;
    // A refused end_turn is met with one more move, after which ending the turn has to work. The
    // assertion leaves only this method, so play would carry on with its next turn.
    if (!state_.end_turn()) {
      move_once();
      ASSERT_TRUE(state_.end_turn());
    }
  }

  GameState& state_;
  Rng rng_;
  bool refusal_asked_ = false;
  bool ring_asked_ = false;
};

struct PlayedMatch {
  std::vector<std::string> events;
  int turns = 0;
  bool finished = false;
};

PlayedMatch play_match(const std::vector<GameState::Selection>& selections, std::uint64_t seed) {
  PlayedMatch result;
  GameState state;
  let_computer_decide(state);
  // The callback names the recorder inside its own initialiser; that works because it runs only
  // when an event arrives, after construction. The recorder stores the line before calling back,
  // so back() is the event that broke the rule.
  EventRecorder recorder(state, [&] {
    const auto consistent = match_is_consistent(state);
    EXPECT_TRUE(consistent) << "seed " << seed << " after: " << recorder.lines().back();
  });
  EXPECT_TRUE(state.start_match(selections, seed));
  SeededDriver driver(state, seed);
  result.turns = driver.play(1500);
  result.finished = state.finished();
  result.events = recorder.lines();
  return result;
}

std::vector<GameState::Selection> line_up(std::uint64_t seed, int count, bool with_player) {
  GameState roster_reader;
  let_computer_decide(roster_reader);
  EXPECT_TRUE(roster_reader.load_roster());
  const auto ids = roster_reader.available_character_ids();
  std::vector<GameState::Selection> selections;
  for (int i = 0; i < count; ++i) {
    // Walks the roster in steps of five from a start set by the seed, wrapping at its end: seed 4
    // begins at 12, 17, 22, before the remainder is taken.
    const auto& id = ids[(seed * 3 + static_cast<std::uint64_t>(i) * 5) % ids.size()];
    selections.push_back({id, !(with_player && i == 0)});
  }
  return selections;
}

TEST(GameStateWholeMatches, LongSeededMatchesStayConsistentAfterEveryEvent) {
  StorageScope storage;
  for (std::uint64_t seed = 1; seed <= 10; ++seed) {
    // Seeds 1 to 10 give the sizes 3, 4, 5, 6, 2 twice over. With the player seated on even seeds,
    // each size from 2 to 6 is played once with a player and once without.
    const int count = 2 + static_cast<int>(seed % 5);
    const PlayedMatch match = play_match(line_up(seed, count, seed % 2 == 0), seed);
    EXPECT_TRUE(match.finished) << "seed " << seed << " still running after " << match.turns << " turns";
    EXPECT_GT(match.events.size(), 50u) << "seed " << seed;
  }
}

TEST(GameStateWholeMatches, TheSameSeedAndSelectionsRaiseTheSameEventsWithTheSamePayloads) {
  StorageScope storage;
  const auto selections = line_up(4, 4, true);
  const PlayedMatch first = play_match(selections, 424242);
  const PlayedMatch second = play_match(selections, 424242);
  EXPECT_EQ(first.events, second.events);
  // Two empty or very short lists would also be equal, so the match must be long and contain a
  // finished fight for the comparison to mean anything.
  EXPECT_GT(first.events.size(), 200u);
  bool fought = false;
  for (const auto& line : first.events) fought = fought || line.starts_with("combat_finished");
  EXPECT_TRUE(fought);

  const PlayedMatch other_seed = play_match(selections, 424243);
  EXPECT_NE(first.events, other_seed.events);
}

class GameStateInvariant : public MatchTest {};

// The one check the simulator and the tests share names the first rule a tampered match breaks.
TEST_F(GameStateInvariant, NamesTheFirstBrokenRuleOfATamperedMatch) {
  constexpr const char* TWO = R"(
      .  .  .  .
    .  .  .  .  .
   .  .  .  .  .  .
  .  .  0  .  1  .  .
   .  .  .  .  .  .
    .  .  .  .  .
      .  .  .  .
)";
  struct Case {
    std::function<void(GameState&)> tamper;
    std::string broken;
  };
  const std::vector<Case> cases{
      {[](GameState&) {}, ""},
      {[](GameState& s) { MatchSetup::set_player_index(MatchSetup(s).character(1), 0); },
       "other has player_index 0 at list position 1"},
      {[](GameState& s) { MatchSetup::set_coord(MatchSetup(s).character(0), {9, 9}); }, "plain stands on (9, 9), which is no tile"},
      {[](GameState& s) { MatchSetup(s).board().get_tile(MatchSetup(s).character(0).coord())->occupant = 1; },
       "plain stands on (-1, 0), whose occupant is 1 instead of 0"},
      {[](GameState& s) {
         MatchSetup::set_has_ring(MatchSetup(s).character(0), true);
         MatchSetup::set_has_ring(MatchSetup(s).character(1), true);
       },
       "the ring is in 2 places at once"},
      {[](GameState& s) { MatchSetup(s).board().get_tile({0, 1})->occupant = 1; },
       "tile (0, 1) names occupant 1, who is not there"},
  };
  for (const auto& c : cases) {
    // A fresh match for each case, so one tampering does not carry over into the next. The changes
    // go in through MatchSetup and the rule check is then asked directly.
    start({"plain", "other"}, TWO);
    c.tamper(state);
    EXPECT_EQ(state.broken_invariant(), c.broken);
  }
}

}  // namespace
}  // namespace quillon::testing
