#pragma once
// The computer's board play: board powerups, where to move (every reachable tile scored),
// the twin pair's two moves, fights between computer characters settled on the spot, and
// the end of the turn. It only calls the match's public operations, as the player's taps
// do, and draws from its own seeded generator, so a seeded match replays exactly.

#include <cstdint>
#include <vector>

#include "ai/computer_engagement_chooser.hpp"
#include "ai/computer_fight_chooser.hpp"
#include "core/hex/hex_coord.hpp"
#include "core/hex/reach_map.hpp"
#include "core/base/rng.hpp"

namespace quillon {

class Board;
class Character;
class GameState;
class HexTile;

class AIPlayer {
 public:
  // Weights of the tile score.
  static constexpr double W_GOLD_MINE = 3.0;  // only while the hand holds fewer than 3 cards
  static constexpr double W_LOOT = 2.0;
  static constexpr double W_QUICKSAND = -5.0;
  static constexpr double W_BOOST = 1.0;
  static constexpr double W_TELEPORT = -1.5;
  static constexpr double W_MAGNET = 2.0;
  static constexpr double W_FAVOURABLE_FIGHT = 6.0;     // factor on a positive fight edge
  static constexpr double W_UNFAVOURABLE_FIGHT = -7.0;  // its negation weighs an edge of 0 or less
  static constexpr double W_THREAT_EXPOSURE = -1.2;     // per enemy that could reach the tile
  static constexpr double W_CLOSING_DISTANCE = 0.35;    // per tile gained on the weakest enemy
  static constexpr double W_CENTRE_PULL = 0.15;         // applied at a tenth, per tile from the centre
  static constexpr int CHOICE_POOL = 4;                 // how many top tiles a slip can land on
  static constexpr int GOLD_MINE_HAND_ROOM = 3;         // a mine only draws below this many cards

  // The characters of a match indexed by player_index, as the scorer reads them.
  using Cast = std::vector<const Character*>;

  // Seed 0 draws a fresh seed; the match screen passes the match seed.
  explicit AIPlayer(std::uint64_t seed = 0);

  // The chance of taking the best-scoring tile rather than one of the best four.
  double difficulty = 0.85;

  // Plays the active computer character's turn and ends it, unless a fight with the
  // player is left pending: then the match screen shows it and ends the turn itself.
  void take_turn(GameState& state);

  // How much an attacker wants the fight against a defender standing on that tile.
  static double fight_appeal(const Character& attacker, const Character& defender,
                             const HexTile* defender_tile);
  // The board has shrunk as far as the collapse takes it: from then on the tile score
  // drops the threat term and counts no fight against the mover (see score_tile).
  static bool is_endgame(const Board& board);
  // The worth of tile t as the place where c ends its move.
  static double score_tile(const Board& board, const Cast& cast, const Character& c, HexCoord t);
  // A gold mine with room in hand, loot, or an enemy within c's range of t.
  static bool worth_reaching(const Board& board, const Cast& cast, const Character& c, HexCoord t);
  // The weakest other living character (least health plus shields, first on ties), or null.
  static const Character* weakest_enemy(const Cast& cast, const Character& c);

  // Picks among moves (c's own tile left out when the move is required); NOWHERE to stay.
  HexCoord choose_destination(const Board& board, const Cast& cast, const Character& c,
                              const ReachMap& moves, bool required);

  Rng& rng() { return rng_; }
  // The computer's play inside a fight; the match takes it before it starts:
  // state.set_computer_chooser(ai.fight_chooser()).
  ComputerFightChooser& fight_chooser() { return fight_chooser_; }
  // Its answers inside an engagement, likewise: state.set_engagement_chooser(ai.engagement_chooser()).
  ComputerEngagementChooser& engagement_chooser() { return engagement_chooser_; }

 private:
  // False when the turn cannot go on: the match is over or a fight waits for the player.
  bool settle_pending_fight(GameState& state);
  bool move_active(GameState& state);
  void play_board_powerups(GameState& state, const Character& c);

  Rng rng_;
  ComputerFightChooser fight_chooser_;
  ComputerEngagementChooser engagement_chooser_;
};

}  // namespace quillon
