#pragma once
// Shared set-up for the match engine tests: a small roster of plain, predictable
// characters, a way to start a match on a board drawn as a text picture, and a recorder
// that writes every event with its payload as one line.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/fight/combat.hpp"
#include "core/fight/combat_side.hpp"
#include "core/match/game_state.hpp"
#include "core/hex/hex.hpp"
#include "support/computer_play.hpp"
#include "support/match_setup.hpp"
#include "support/storage_scope.hpp"
#include "support/board_picture.hpp"
#include "support/temp_folder.hpp"

namespace quillon::testing {

inline const char* TEST_ROSTER = R"({
  "characters": [
    {"id": "plain", "name": "Plain", "stats": {"move": 3, "attack": 3, "range": 1, "shields": 2, "health": 4}},
    {"id": "other", "name": "Other", "stats": {"move": 3, "attack": 3, "range": 1, "shields": 2, "health": 4}},
    {"id": "third", "name": "Third", "stats": {"move": 3, "attack": 3, "range": 1, "shields": 2, "health": 4}},
    {"id": "weak", "name": "Weak", "stats": {"move": 3, "attack": 3, "range": 1, "shields": 0, "health": 1}},
    {"id": "brute", "name": "Brute", "stats": {"move": 3, "attack": 7, "range": 1, "shields": 2, "health": 4}},
    {"id": "archer", "name": "Archer", "stats": {"move": 3, "attack": 3, "range": 3, "shields": 2, "health": 4}},
    {"id": "oak", "name": "Oak", "signature": "rooted", "stats": {"move": 2, "shields": 0, "health": 1}},
    {"id": "malone", "name": "Malone", "signature": "right_of_refusal", "stats": {"move": 3, "attack": 2}},
    {"id": "jin", "name": "Jin", "signature": "flow"},
    {"id": "seer", "name": "Seer", "signature": "mind_swap"},
    {"id": "gemini", "name": "Gemini", "signature": "redrum", "twin": true,
     "stats": {"move": 3, "attack": 3, "range": 1, "shields": 1, "health": 2}}
  ],
  "powerups": {}
})";

// Writes the test roster into a folder of its own and loads it into the state.
class TestRoster {
 public:
  bool load_into(GameState& state) const { return state.load_roster(path_); }

 private:
  TempFolder folder_;
  std::string path_ = folder_.write("roster.json", TEST_ROSTER);
};

inline std::vector<GameState::Selection> seats(std::initializer_list<const char*> ids, bool player_first = false) {
  std::vector<GameState::Selection> result;
  for (const char* id : ids) result.push_back({id, !(player_first && result.empty())});
  return result;
}

inline std::string who(const Character& character) {
  return character.display_name() + "#" + std::to_string(character.player_index());
}

inline std::string coords(const std::vector<HexCoord>& list) {
  std::string text;
  for (const auto& coord : list) text += coord.to_string();
  return text;
}

// Every event as one line with its payload, in the order raised. after_each runs after
// each one is written down (a consistency check, typically).
class EventRecorder {
 public:
  explicit EventRecorder(GameState& state, std::function<void()> after_each = {})
      : after_each_(std::move(after_each)) {
    state.turn_began.connect([this](const Character& c) { add("turn_began " + who(c)); });
    state.turn_ended.connect([this](const Character& c) { add("turn_ended " + who(c)); });
    state.character_moved.connect([this](const Character& c, HexCoord from, HexCoord to) {
      add("character_moved " + who(c) + " " + from.to_string() + "->" + to.to_string());
    });
    state.ability_triggered.connect([this](const Character& c, const std::string& ability, HexCoord at) {
      add("ability_triggered " + who(c) + " " + ability + " " + at.to_string());
    });
    state.powerup_drawn.connect([this](const Character& c, const std::string& card) {
      add("powerup_drawn " + who(c) + " '" + card + "'");
    });
    state.combat_started.connect([this](Combat& fight) {
      add("combat_started " + who(*fight.attacker().character) + " vs " + who(*fight.defender().character));
    });
    state.combat_finished.connect([this](Combat& fight) {
      add("combat_finished winner " + who(*fight.winner()->character) +
          (fight.was_fatal() ? " fatal" : ""));
    });
    state.character_eliminated.connect([this](const Character& c) { add("character_eliminated " + who(c)); });
    state.match_won.connect([this](const Character& c) { add("match_won " + who(c)); });
    state.player_defeated.connect([this](const Character& c) { add("player_defeated " + who(c)); });
    state.gold_mine_closed.connect([this](HexCoord at) { add("gold_mine_closed " + at.to_string()); });
    state.gold_mine_opened.connect([this](HexCoord at) { add("gold_mine_opened " + at.to_string()); });
    state.loot_collected.connect([this](const Character& c, int amount, HexCoord at) {
      add("loot_collected " + who(c) + " " + std::to_string(amount) + " " + at.to_string());
    });
    state.loot_appeared.connect([this](HexCoord at) { add("loot_appeared " + at.to_string()); });
    state.credits_banked.connect([this](int found, int banked) {
      add("credits_banked " + std::to_string(found) + " " + std::to_string(banked));
    });
    state.board_collapsed.connect(
        [this](const std::vector<HexCoord>& removed) { add("board_collapsed " + coords(removed)); });
    state.magnet_pulled.connect([this](const Character& puller, const Character& victim, HexCoord from, HexCoord to) {
      add("magnet_pulled " + who(puller) + " " + who(victim) + " " + from.to_string() + "->" +
          to.to_string());
    });
    state.blaze_changed.connect(
        [this](const std::vector<HexCoord>& burning) { add("blaze_changed " + coords(burning)); });
    state.blaze_burned.connect([this](const Character& c, HexCoord at, bool fatal) {
      add("blaze_burned " + who(c) + " " + at.to_string() + (fatal ? " fatal" : ""));
    });
    state.active_twin_changed.connect([this](const Character& c) { add("active_twin_changed " + who(c)); });
    state.board_powerup_played.connect([this](const Character& c, const std::string& card) {
      add("board_powerup_played " + who(c) + " " + card);
    });
    state.ring_changed.connect([this](const Character* holder, HexCoord at) {
      add("ring_changed " + (holder ? who(*holder) : std::string("none")) + " " + at.to_string());
    });
    state.log_message.connect([this](const std::string& text) { add("log " + text); });
    state.refusal_choice_required.connect([this](const Character& defender, const Character& attacker) {
      add("refusal_choice_required " + who(defender) + " " + who(attacker));
    });
    state.ring_choice_required.connect([this](const Character& holder, const Character& opponent) {
      add("ring_choice_required " + who(holder) + " " + who(opponent));
    });
  }

  const std::vector<std::string>& lines() const { return lines_; }
  void clear() { lines_.clear(); }
  // The lines that start with the given event name.
  std::vector<std::string> named(const std::string& event) const {
    std::vector<std::string> found;
    for (const auto& line : lines_) {
      if (line.rfind(event + " ", 0) == 0 || line == event) found.push_back(line);
    }
    return found;
  }
  bool has(const std::string& line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
  }
  // Position of a line, or -1.
  int index_of(const std::string& line) const {
    const auto it = std::find(lines_.begin(), lines_.end(), line);
    return it == lines_.end() ? -1 : static_cast<int>(it - lines_.begin());
  }

 private:
  void add(std::string line) {
    lines_.push_back(std::move(line));
    if (after_each_) after_each_();
  }

  std::function<void()> after_each_;
  std::vector<std::string> lines_;
};

}  // namespace quillon::testing

#include <map>

#include "support/match_consistency.hpp"

namespace quillon::testing {

// A match on the test roster, checked for consistency after every event it raises.
class MatchTest : public ::testing::Test {
 protected:
  MatchTest() { let_computer_decide(state); }

  // Starts the match and moves it onto the picture; the events of the start are dropped.
  void start(std::initializer_list<const char*> ids, std::string_view picture,
             bool player_first = false, std::uint64_t seed = 7) {
    ASSERT_TRUE(roster_.load_into(state));
    ASSERT_TRUE(state.start_match(seats(ids, player_first), seed));
    MatchSetup(state).install_picture(picture);
    events.clear();
  }
  void start_on(std::initializer_list<const char*> ids, Board board,
                const std::map<int, HexCoord>& starts, std::uint64_t seed = 7) {
    ASSERT_TRUE(roster_.load_into(state));
    ASSERT_TRUE(state.start_match(seats(ids), seed));
    MatchSetup(state).install_board(std::move(board), starts);
    events.clear();
  }

  Character& at(int index) { return MatchSetup(state).character(index); }
  HexTile& tile(HexCoord coord) { return MatchSetup(state).tile(coord); }

  // The pending fight is settled by the loser folding: with no powerup to pay it takes the hit.
  void settle_with_loser(const Character& loser) {
    ASSERT_TRUE(state.pending_combat());
    Combat& fight = *state.pending_combat();
    const CombatSide& side = fight.attacker().character == &loser ? fight.attacker() : fight.defender();
    ASSERT_FALSE(fight.fold(side).empty());
    state.resolve_pending_combat();
  }

  // Takes a character out of play the way a fight would leave it, without the events.
  void knock_out(int index) {
    Character& character = at(index);
    MatchSetup::knock_out(character);
    tile(character.coord()).occupant = HexTile::NO_OCCUPANT;
  }

  // The active character steps to a free neighbour and back again on its next turn, so
  // long runs of turns never bring anybody closer to anybody else; then the turn ends.
  void pass_turn() {
    Character& mover = MatchSetup(state).character(*state.active_character());
    HexCoord& home = homes_.try_emplace(mover.player_index(), mover.coord()).first->second;
    if (state.must_still_move()) {
      const ReachMap moves = state.legal_moves();
      if (mover.coord() != home && !moves.contains(home)) home = mover.coord();
      HexCoord target = home;
      if (mover.coord() == home) {
        for (const auto& entry : moves) {
          if (Hex::distance(entry.coord, mover.coord()) == 1) {
            target = entry.coord;
            break;
          }
        }
      }
      ASSERT_TRUE(state.move_active_to(target));
    }
    ASSERT_TRUE(state.end_turn());
  }

  // Ends the active character's turn without letting it move.
  void skip_turn() {
    MatchSetup(state).set_movement_left(0.0);
    ASSERT_TRUE(state.end_turn());
  }

  // The character index of each turn_began since the last clear.
  std::vector<std::string> turn_openers() const { return events.named("turn_began"); }

  // A test that gives its match the account's rewards must never reach the real profile.
  StorageScope storage_;
  GameState state;
  TestRoster roster_;
  EventRecorder events{state, [this] { EXPECT_TRUE(match_is_consistent(state)) << events.lines().back(); }};

 private:
  std::map<int, HexCoord> homes_;
};

}  // namespace quillon::testing
