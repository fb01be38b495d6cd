/*
 * Answers questions about the active character's turn by asking the match, its board and the route
 * rehearsal. The mover is fetched once, at construction, and may be null. The reach map is worked
 * out on first request and kept; movement checks, costs, routes and the threat tiles all build on
 * it, so they keep describing the turn as it stood at that first request. The refusal reasons are
 * not kept and go to the match on each call.
 */
#include "core/match/turn_options.hpp"

#include "core/match/game_state.hpp"
#include "core/rules/board.hpp"
#include "core/rules/character.hpp"
#include "core/rules/hex_tile.hpp"
#include "core/rules/powerup_ids.hpp"

namespace quillon {

namespace {

// Given in place of the match's answer when there is no mover, because the calls it replaces take
// the character by reference.
constexpr const char* NOBODY = "Nobody is taking a turn.";

}  // namespace

TurnOptions::TurnOptions(const GameState& match) : match_(match), mover_(match.active_character()) {}

const ReachMap& TurnOptions::reachable() const {
  if (!reachable_) reachable_ = match_.legal_moves();
  return *reachable_;
}

bool TurnOptions::can_move() const {
  if (mover_ == nullptr) return false;
  for (const ReachMap::Entry& entry : reachable()) {
    // The map holds the mover's own tile as well, so a map with entries does not yet mean there is
    // somewhere to go.
    if (entry.coord != mover_->coord()) return true;
  }
  return false;
}

double TurnOptions::cost_to(HexCoord tile) const {
  return reachable().contains(tile) ? reachable().cost(tile) : 0.0;
}

std::string TurnOptions::move_reason(HexCoord tile) const { return match_.why_not_move_to(tile); }

const std::set<HexCoord>& TurnOptions::threat_tiles() const {
  if (threat_tiles_) return *threat_tiles_;
  // Filled in before the null check, so an empty answer is remembered too and not worked out
  // again.
  threat_tiles_.emplace();
  if (mover_ == nullptr) return *threat_tiles_;
  const Board& board = match_.board();
  for (const ReachMap::Entry& entry : reachable()) {
    for (const HexCoord other : board.occupied_within(entry.coord, mover_->range_stat())) {
      const HexTile* tile = board.get_tile(other);
      // The board still shows the mover on its starting tile. Without the index test, a tile one
      // step away would count as a threat at range 1 because of the mover itself.
      if (tile != nullptr && tile->is_occupied() && tile->occupant != mover_->player_index()) {
        threat_tiles_->insert(entry.coord);
        break;
      }
    }
  }
  return *threat_tiles_;
}

std::vector<TurnOptions::Route> TurnOptions::routes_to(HexCoord tile) const {
  if (mover_ == nullptr || !reachable().contains(tile)) return {};
  const Board& board = match_.board();
  std::vector<Route> routes;
  for (std::vector<HexCoord>& tiles :
       board.alternative_paths(mover_->coord(), tile, match_.movement_left(), *mover_, MAX_ROUTES)) {
    // Priced first, because the next line moves the tiles out of the vector.
    const double cost = board.path_cost(tiles, *mover_);
    routes.push_back({std::move(tiles), cost});
  }
  return routes;
}

RoutePreview TurnOptions::preview(const Route& route) const { return RoutePreview::rehearse(match_, route.tiles); }

std::string TurnOptions::card_reason(const std::string& card_id) const {
  if (mover_ == nullptr) return NOBODY;
  const std::optional<PowerupId> card = PowerupIds::parse(card_id);
  // An id that does not parse leaves card empty, which never equals ENGAGE, so it falls through to
  // the checks below.
  if (card == PowerupId::ENGAGE) return engage_reason();
  // The match's own first words hold for any card: it is over, or not its character.
  if (match_.finished()) return match_.why_not_play_movement_powerup(*mover_, card_id);
  if (!mover_->is_ai() && !(card && PowerupIds::offered_to_player_on_board(*card))) {
    return "Played during a fight, not here";
  }
  return match_.why_not_play_movement_powerup(*mover_, card_id);
}

std::string TurnOptions::engage_reason() const {
  return mover_ == nullptr ? NOBODY : match_.why_not_engage(*mover_);
}

std::string TurnOptions::engage_reason(HexCoord target) const {
  return mover_ == nullptr ? NOBODY : match_.why_not_engage_to(*mover_, target);
}

std::vector<HexCoord> TurnOptions::engage_targets() const {
  std::vector<HexCoord> targets;
  if (mover_ == nullptr) return targets;
  // Asks the match about each tile of the board on every call; the result is not kept.
  for (const HexCoord coord : match_.board().all_coords()) {
    if (match_.can_engage_to(*mover_, coord)) targets.push_back(coord);
  }
  return targets;
}

std::string TurnOptions::end_turn_reason() const { return match_.why_not_end_turn(); }

bool TurnOptions::must_still_move() const { return match_.must_still_move(); }

const Character* TurnOptions::twin() const { return match_.twin_ready_to_switch(); }

std::string TurnOptions::twin_reason() const { return match_.why_not_switch_twin(); }

std::string TurnOptions::drop_ring_reason() const {
  return mover_ == nullptr ? NOBODY : match_.why_not_discard_ring(*mover_);
}

bool TurnOptions::holds_ring() const { return mover_ != nullptr && mover_->has_ring(); }

bool TurnOptions::fight_pending() const { return match_.pending_combat() != nullptr; }

}  // namespace quillon
