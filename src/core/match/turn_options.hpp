#pragma once
// What the turn allows the active character, as the match screen and the computer player
// ask it: the tiles it can reach, those that put an enemy in range, the routes to a tile
// and their cost, what a route would do, and the reason each board action is refused now
// (empty when it is allowed), all from the match's own rules. Reads the match it was made
// from and holds no state of its own: it describes the turn as it stood when it was made,
// so make a new one after every operation on the match, which must outlive it.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/hex/hex_coord.hpp"
#include "core/hex/reach_map.hpp"
#include "core/match/route_preview.hpp"

namespace quillon {

class Character;
class GameState;

class TurnOptions {
 public:
  // Most routes offered for one move: the cheapest and up to two detours.
  static constexpr int MAX_ROUTES = 3;

  struct Route {
    std::vector<HexCoord> tiles;  // from the mover's tile to the destination, both included
    double cost = 0.0;
  };

  explicit TurnOptions(const GameState& match);

  // None before a match starts.
  const Character* mover() const { return mover_; }
  // Every tile the mover can reach with its cheapest cost, its own tile at 0; empty when the
  // match is over or no movement is left.
  const ReachMap& reachable() const;
  // Some tile other than its own is in reach.
  bool can_move() const;
  // The cheapest cost of a reachable tile; 0 for one out of reach.
  double cost_to(HexCoord tile) const;
  std::string move_reason(HexCoord tile) const;

  // The reachable tiles (its own included) from which another character, a twin's sister
  // too, stands within the mover's range. Sanctuaries are not weighed here: this is the
  // warning tint, and the fight a walk would really start is the route preview's.
  const std::set<HexCoord>& threat_tiles() const;
  bool is_threat(HexCoord tile) const { return threat_tiles().count(tile) > 0; }

  // The cheapest route to a reachable tile first, then the detours, at most MAX_ROUTES;
  // none for the mover's own tile or one out of reach. Hand the chosen route's tiles to
  // move_active_to as it stands.
  std::vector<Route> routes_to(HexCoord tile) const;
  // What walking the route would do, told by the rules walking it on a copy.
  RoutePreview preview(const Route& route) const;

  // A board card of the mover's hand. For the player the cards offered on the board only
  // (second wind is played in a fight); for the computer every card the board takes.
  std::string card_reason(const std::string& card_id) const;
  // Engage: arming it needs the card and somewhere to go; each target its own reason.
  std::string engage_reason() const;
  std::string engage_reason(HexCoord target) const;
  // Every tile an engage may land on, in board order.
  std::vector<HexCoord> engage_targets() const;

  std::string end_turn_reason() const;
  bool must_still_move() const;
  // The sister the turn may pass to, or none.
  const Character* twin() const;
  std::string twin_reason() const;
  // Casting the ring aside.
  std::string drop_ring_reason() const;
  bool holds_ring() const;
  // A fight waits to be played: no board action but its own is open until it is settled.
  bool fight_pending() const;

 private:
  const GameState& match_;
  const Character* mover_;
  // Each worked out when first asked: a card's reason needs neither, the computer never
  // asks for the tint.
  mutable std::optional<ReachMap> reachable_;
  mutable std::optional<std::set<HexCoord>> threat_tiles_;
};

}  // namespace quillon
