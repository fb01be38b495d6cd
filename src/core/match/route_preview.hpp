#pragma once
// What walking one route would do to the turn, found by walking it on a rehearsal copy of
// the match, so that it is the rules' own answer: the tiles on the way that change the
// turn, each with the sentence a preview shows, whether the turn ends early or the next one
// is lost, and the fight the walk would start. Chance is never read ahead: where a teleport
// lands and what a gold mine deals stay unsaid. A plain record once made; the opponent it
// names is the match's own character, valid as long as the match.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/fight/combat.hpp"
#include "core/hex/hex_coord.hpp"
#include "core/rules/game_config.hpp"
#include "core/rules/hex_tile.hpp"

namespace quillon {

class Character;
class GameState;

class RoutePreview {
 public:
  struct Effect {
    enum class Kind {
      QUICKSAND,  // stops the walk there and costs the next turn
      TELEPORT,   // sends the walker to a tile drawn at random; the walk ends there
      BOOST,      // shoves the walker onward
      FIRE,       // another character's fire trail: a hit
      MAGNET,     // on landing, drags the weakest within reach into a fight
      GOLD_MINE,  // on landing, draws a powerup when the hand has room
      LOOT,       // credits picked up in passing or on landing
      RING,       // the ring, taken in passing or on landing
      SANCTUARY,  // the walk ends where no fight starts
    };
    Kind kind;
    HexCoord tile;
    std::string sentence;
  };

  // The fight the walk starts, as the two stand when it is called.
  struct Fight {
    const Character* opponent = nullptr;  // the match's own
    bool opponent_has_ring = false;
    bool mover_has_ring = false;
    int health = 0;
    int shields = 0;
    int attack = 0;  // the attack stat
    // What the fight would deal each of them: hole cards and swaps, cover and the ring counted.
    GameConfig::Allowance mine;
    GameConfig::Allowance theirs;
    std::string sentence;
    // Enough to play the fight out ahead: who calls it, what the rules give both sides,
    // the tile the defender stands on, and stand-ins of the two as they are then.
    bool mover_attacks = true;
    Combat::Allowances given;
    std::optional<HexTile> defender_tile;
    std::shared_ptr<const Character> mover_then;
    std::shared_ptr<const Character> opponent_then;

    bool ring_fight() const { return opponent_has_ring || mover_has_ring; }
  };

  // The active character walking route (from its tile to the destination), as
  // move_active_to would walk it; a route it would not take is replaced there, and here,
  // by the cheapest one. Nothing of the match changes.
  static RoutePreview rehearse(const GameState& match, const std::vector<HexCoord>& route);

  // False when the match would refuse the move: nothing else is meaningful then.
  bool walkable() const { return walkable_; }
  // In the order met.
  const std::vector<Effect>& effects() const { return effects_; }
  // Where the walk ends; NOWHERE when a teleport decides it.
  HexCoord end() const { return end_; }
  // The walk leaves no movement although the route would have left some, or the walker falls.
  bool ends_turn_early() const { return ends_turn_early_; }
  bool costs_next_turn() const { return costs_next_turn_; }
  // A fire trail on the way takes the walker out of the match.
  bool knocks_out() const { return knocks_out_; }
  // None after a teleport: where it lands, and whom it meets there, is chance.
  const std::optional<Fight>& fight() const { return fight_; }
  // The effects' sentences in order, then the fight's.
  std::vector<std::string> sentences() const;

 private:
  bool walkable_ = false;
  std::vector<Effect> effects_;
  HexCoord end_ = NOWHERE;
  bool ends_turn_early_ = false;
  bool costs_next_turn_ = false;
  bool knocks_out_ = false;
  std::optional<Fight> fight_;
};

}  // namespace quillon
