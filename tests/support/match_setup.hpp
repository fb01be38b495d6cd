#pragma once
// Arranges positions for tests: a started match moved onto a board drawn as a text
// picture, and characters given the health, shields, credits, cards, ring or hold a test
// needs. It writes the state directly (a friend of GameState and Character), so a
// position is set up without playing to it; the match must not run while it is changed.

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/hex/hex_coord.hpp"
#include "core/match/game_state.hpp"
#include "core/rules/board.hpp"
#include "core/rules/character.hpp"
#include "support/board_picture.hpp"

namespace quillon {

class MatchSetup {
 public:
  explicit MatchSetup(GameState& state) : state_(state) {}

  // The match's own board and characters, to change a position in place.
  Board& board() { return state_.board_; }
  HexTile& tile(HexCoord coord) { return *state_.board_.get_tile(coord); }
  Character& character(int index) { return state_.characters_[static_cast<std::size_t>(index)]; }
  Character& character(const Character& in_match) { return character(in_match.player_index()); }
  std::deque<Character>& characters() { return state_.characters_; }

  // Moves the started match onto another board: every character to its start there.
  void install_board(Board board, const std::map<int, HexCoord>& starts) {
    state_.board_ = std::move(board);
    for (auto& character : state_.characters_) {
      const auto start = starts.find(character.player_index());
      ASSERT_NE(start, starts.end()) << "no start for character " << character.player_index();
      character.coord_ = start->second;
      character.trail_.clear();
      state_.board_.get_tile(character.coord_)->occupant = character.player_index();
    }
  }
  void install_picture(std::string_view picture) {
    testing::BoardPicture drawn = testing::parse_board_picture(picture);
    install_board(std::move(drawn.board), drawn.starts);
  }

  void set_round_number(int round) { state_.round_number_ = round; }
  void set_movement_left(double points) { state_.movement_left_ = points; }
  void set_finished(bool finished) { state_.finished_ = finished; }

  // One character, in a match or on its own.
  static void set_id(Character& c, std::string id) { c.spec_.id = std::move(id); }
  static void set_display_name(Character& c, std::string name) { c.spec_.display_name = std::move(name); }
  static void set_max_shields(Character& c, int shields) { c.spec_.stats.shields = shields; }
  static void set_health(Character& c, int health) { c.health_ = health; }
  static void set_shields(Character& c, int shields) { c.shields_ = shields; }
  // Only the character's own record: the board's mark is the test's to keep.
  static void set_coord(Character& c, HexCoord coord) { c.coord_ = coord; }
  static void set_player_index(Character& c, int index) { c.player_index_ = index; }
  static void set_eliminated(Character& c, bool eliminated) { c.eliminated_ = eliminated; }
  static void set_held_turns(Character& c, int turns) { c.held_turns_ = turns; }
  static void set_trail(Character& c, std::vector<HexCoord> trail) { c.trail_ = std::move(trail); }
  static void add_crossing(Character& c, Crossing crossing) { c.crossings_.push_back(crossing); }
  static void set_has_ring(Character& c, bool has_ring) { c.has_ring_ = has_ring; }
  static void set_ever_defeated(Character& c, bool defeated) { c.ever_defeated_ = defeated; }
  static void set_fights(Character& c, int won, int lost) {
    c.fights_won_ = won;
    c.fights_lost_ = lost;
  }
  static void set_credits_found(Character& c, int credits) { c.credits_found_ = credits; }
  static void set_combat_win_streak(Character& c, int streak) { c.combat_win_streak_ = streak; }
  static void set_hand(Character& c, Character::CardList hand) { *c.hand_ = std::move(hand); }
  static void set_deck(Character& c, Character::CardList deck) { *c.powerup_deck_ = std::move(deck); }
  static void set_spent(Character& c, const std::string& card_id, bool spent = true) {
    (*c.spent_)[card_id] = spent;
  }
  // Out of play the way a fight would leave it.
  static void knock_out(Character& c) {
    c.health_ = 0;
    c.eliminated_ = true;
  }

 private:
  GameState& state_;
};

}  // namespace quillon
