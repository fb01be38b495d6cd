/*
 * Plays a computer turn as a chain of steps. take_turn clears a fight left pending, lets
 * move_active play cards and walk, does so again for a twin switched in, and ends the turn.
 * Destinations come from score_tile, which rates each reachable tile, and choose_destination,
 * which usually takes the best one. The scoring is static and changes nothing, while each pick
 * advances the seeded generator, so the order and number of picks are part of what makes a match
 * replay. A false from a step must stop its caller before end_turn, as a fight may be waiting for
 * the player.
 */
#include "ai/ai_player.hpp"

#include <algorithm>
#include <cmath>

#include "core/fight/combat.hpp"
#include "core/rules/board.hpp"
#include "core/rules/character.hpp"
#include "core/rules/game_config.hpp"
#include "core/match/game_state.hpp"
#include "core/match/turn_options.hpp"
#include "core/hex/hex.hpp"
#include "core/rules/hex_tile.hpp"
#include "core/rules/tile_abilities.hpp"

namespace quillon {

namespace {

constexpr HexCoord CENTRE{0, 0};

// Health and shields weigh the same: 1 health with 2 shields equals 3 health bare.
int cushion(const Character& character) { return character.health() + character.shields(); }

// The character standing on a tile, or null for an index the cast does not hold.
const Character* occupant_of(const AIPlayer::Cast& cast, const HexTile& tile) {
  // Checked while still signed, as -1 cast to size_t would become a huge index.
  if (tile.occupant < 0 || tile.occupant >= static_cast<int>(cast.size())) return nullptr;
  return cast[static_cast<std::size_t>(tile.occupant)];
}

double ability_weight(std::optional<TileAbility> ability, const Character& c) {
  if (!ability) return 0.0;
  switch (*ability) {
    case TileAbility::GOLD_MINE:
      return static_cast<int>(c.hand().size()) < AIPlayer::GOLD_MINE_HAND_ROOM ? AIPlayer::W_GOLD_MINE
                                                                               : 0.0;
    case TileAbility::LOOT:
      return AIPlayer::W_LOOT;
    case TileAbility::QUICKSAND:
      return AIPlayer::W_QUICKSAND;
    case TileAbility::BOOST:
      return AIPlayer::W_BOOST;
    case TileAbility::TELEPORT:
      return AIPlayer::W_TELEPORT;
    case TileAbility::MAGNET:
      return AIPlayer::W_MAGNET;
    case TileAbility::RING:  // adds nothing to what a tile is worth to the computer
      return 0.0;
  }
  return 0.0;
}

// Keeps the order of characters(), which lets occupant_of use a tile's occupant as an index. The
// pointers aim into the match's own list, so a cast is built for one choice and not kept.
AIPlayer::Cast cast_of(const GameState& state) {
  AIPlayer::Cast cast;
  cast.reserve(state.characters().size());
  for (const Character& character : state.characters()) cast.push_back(&character);
  return cast;
}

bool borders_river(const Board& board, const Character& c) {
  const HexTile* tile = board.get_tile(c.coord());
  if (tile == nullptr) return false;
  return std::any_of(tile->edges.begin(), tile->edges.end(),
                     [](Terrain::Kind edge) { return edge == Terrain::Kind::RIVER; });
}

// Tells the character from the others by address, so c must be the match's own object: a living
// copy would meet its original at distance 0 and report an enemy.
bool enemy_within_range(const GameState& state, const Character& c) {
  return std::any_of(state.characters().begin(), state.characters().end(), [&c](const Character& other) {
    return &other != &c && other.is_alive() && Hex::distance(c.coord(), other.coord()) <= c.range_stat();
  });
}

}  // namespace

AIPlayer::AIPlayer(std::uint64_t seed) : rng_(seed) {}

// A draw counts as half a card, and the edge is relative to all that both sides bring. 5 cards and
// 2 draws against 4 and 2 give (6 - 5) / 11, about 0.09, worth 0.55; seen from the other side it
// is -0.64.
double AIPlayer::fight_appeal(const Character& attacker, const Character& defender,
                              const HexTile* defender_tile) {
  const Combat::Allowances given = Combat::allowances(attacker, defender, defender_tile);
  const double mine = given.attacker.cards + 0.5 * given.attacker.draws;
  const double theirs = given.defender.cards + 0.5 * given.defender.draws;
  double edge = (mine - theirs) / std::max(mine + theirs, 1.0);
  // These come after the ratio and can turn its sign: an even fight with both at their last point
  // has an edge of 0.5 - 0.6 = -0.1 and scores -0.7.
  if (cushion(defender) <= 1) edge += 0.5;
  if (cushion(attacker) <= 1) edge -= 0.6;
  // The unfavourable weight is negative already, so it is negated here; otherwise a bad fight
  // would raise the score.
  return edge > 0.0 ? W_FAVOURABLE_FIGHT * edge : -W_UNFAVOURABLE_FIGHT * edge;
}

bool AIPlayer::is_endgame(const Board& board) {
  return board.radius() <= GameConfig::BOARD_COLLAPSE_MIN_RADIUS;
}

const Character* AIPlayer::weakest_enemy(const Cast& cast, const Character& c) {
  const Character* weakest = nullptr;
  for (const Character* other : cast) {
    if (other == nullptr || other == &c || !other->is_alive()) continue;
    if (weakest == nullptr || cushion(*other) < cushion(*weakest)) weakest = other;
  }
  return weakest;
}

double AIPlayer::score_tile(const Board& board, const Cast& cast, const Character& c, HexCoord t) {
  double score = 0.0;
  // Once the collapse has shrunk the board as far as it goes, nothing will ever push the
  // sides together again; a character that went on keeping its distance from fights it
  // dislikes could do so for ever. So from then on it neither shies from a fight nor from
  // being within reach, and the pull towards the weakest enemy brings the match to an end.
  const bool endgame = is_endgame(board);
  const HexTile* tile = board.get_tile(t);
  if (tile != nullptr) score += ability_weight(tile->ability, c);

  // A sanctuary voids the fight term in every round, also once the collapse has lifted its shelter.
  const bool on_sanctuary = tile != nullptr && tile->blocks_combat();
  for (HexCoord at : board.occupied_within(t, c.range_stat())) {
    const HexTile* enemy_tile = board.get_tile(at);
    const Character* enemy = occupant_of(cast, *enemy_tile);
    // The board still shows the mover on its old tile, so it can turn up in its own range.
    if (enemy == nullptr || enemy == &c || !enemy->is_alive()) continue;
    if (on_sanctuary || enemy_tile->blocks_combat()) continue;
    const double appeal = fight_appeal(c, *enemy, enemy_tile);
    score += (endgame && appeal < 0.0) ? 0.0 : appeal;
  }

  int threats = 0;
  for (const Character* other : cast) {
    if (other == nullptr || other == &c || !other->is_alive()) continue;
    // An estimate by distance alone, without terrain: range 1 and 3.5 movement points threaten 4
    // tiles.
    const int reach = other->range_stat() + static_cast<int>(std::floor(other->movement_points()));
    if (Hex::distance(t, other->coord()) <= reach) ++threats;
  }
  if (!endgame) score += W_THREAT_EXPOSURE * threats;

  if (const Character* weakest = weakest_enemy(cast, c)) {
    const int gained = Hex::distance(c.coord(), weakest->coord()) - Hex::distance(t, weakest->coord());
    score += W_CLOSING_DISTANCE * gained;
  }

  score -= W_CENTRE_PULL * 0.1 * Hex::distance(t, CENTRE);
  return score;
}

// The room asked of a gold mine must match ability_weight, or sprint would be held back for a mine
// that scores nothing. An enemy in range counts even when fight_appeal rates the fight badly.
bool AIPlayer::worth_reaching(const Board& board, const Cast& cast, const Character& c,
                              HexCoord t) {
  const HexTile* tile = board.get_tile(t);
  if (tile == nullptr) return false;
  if (tile->ability == TileAbility::GOLD_MINE && static_cast<int>(c.hand().size()) < GOLD_MINE_HAND_ROOM) {
    return true;
  }
  if (tile->ability == TileAbility::LOOT) return true;
  for (HexCoord at : board.occupied_within(t, c.range_stat())) {
    const Character* other = occupant_of(cast, *board.get_tile(at));
    if (other != nullptr && other != &c && other->is_alive()) return true;
  }
  return false;
}

HexCoord AIPlayer::choose_destination(const Board& board, const Cast& cast, const Character& c,
                                      const ReachMap& moves, bool required) {
  struct Candidate {
    HexCoord coord;
    double score;
  };
  std::vector<Candidate> candidates;
  candidates.reserve(moves.size());
  for (const auto& entry : moves) {
    if (required && entry.coord == c.coord()) continue;
    candidates.push_back({entry.coord, score_tile(board, cast, c, entry.coord)});
  }
  if (candidates.empty()) return NOWHERE;
  // Stable, so equal scores keep the order the tiles were reached in.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
  // A slip draws a second number and its pool still holds the best tile. With even draws, four
  // candidates and a difficulty of 0.85, the best is taken about 0.85 + 0.15 / 4 = 0.89 of the
  // time.
  if (rng_.randf() > difficulty) {
    const auto pool = std::min<std::size_t>(CHOICE_POOL, candidates.size());
    return candidates[rng_.pick_index(pool)].coord;
  }
  return candidates.front().coord;
}

void AIPlayer::take_turn(GameState& state) {
  if (state.finished()) return;
  if (!settle_pending_fight(state)) return;
  if (state.finished()) return;
  if (!move_active(state)) return;
  if (state.twin_ready_to_switch() != nullptr && state.switch_twin()) {
    if (!move_active(state)) return;
  }
  if (!state.finished()) state.end_turn();
}

// True means only that no fight is waiting. The match may have ended in the fight just resolved,
// so callers ask finished() as well.
bool AIPlayer::settle_pending_fight(GameState& state) {
  if (!state.pending_combat()) return true;
  if (state.pending_combat_needs_player()) return false;
  state.resolve_pending_combat(true);
  return true;
}

bool AIPlayer::move_active(GameState& state) {
  if (state.finished()) return false;
  const Character* c = state.active_character();
  // True, not false: there is nobody to move, but take_turn must still get to end_turn.
  if (c == nullptr || !c->is_alive()) return true;
  play_board_powerups(state, *c);

  // Read after the cards are played, since they change what can be reached.
  if (const TurnOptions options(state); options.can_move()) {
    const HexCoord destination = choose_destination(state.board(), cast_of(state), *c, options.reachable(), true);
    if (destination != NOWHERE) state.move_active_to(destination);
  }
  if (!settle_pending_fight(state)) return false;

  // A walk that ended in a blaze hands the turn to a twin's sister; her move is her own.
  if (!state.finished() && state.active_character() == c && c->is_alive() &&
      state.movement_left() > 0.0) {
    // Staying competes by score this time, so leftover movement is normally spent only when
    // another tile rates higher.
    if (const TurnOptions options(state); options.can_move()) {
      const HexCoord destination =
          choose_destination(state.board(), cast_of(state), *c, options.reachable(), false);
      if (destination != NOWHERE && destination != c->coord()) {
        state.move_active_to(destination);
        if (!settle_pending_fight(state)) return false;
      }
    }
  }
  return !state.finished();
}

void AIPlayer::play_board_powerups(GameState& state, const Character& c) {
  // Asked afresh before each card: every one played changes what the turn allows.
  const auto playable = [&state](const char* card) { return TurnOptions(state).card_reason(card).empty(); };
  if (playable("ford") && borders_river(state.board(), c)) state.play_movement_powerup(c, "ford");
  // Sprint is kept while something worthwhile is already in reach. The options are built after
  // ford, so they include what that card opened up.
  if (playable("sprint")) {
    const Cast cast = cast_of(state);
    bool anything_worth_it = false;
    const TurnOptions options(state);
    for (const auto& entry : options.reachable()) {
      if (entry.coord != c.coord() && worth_reaching(state.board(), cast, c, entry.coord)) {
        anything_worth_it = true;
        break;
      }
    }
    if (!anything_worth_it) state.play_movement_powerup(c, "sprint");
  }
  if (playable("second_wind")) state.play_movement_powerup(c, "second_wind");
  while (playable("puppet_master")) {
    // Leaves the loop if the match refuses a card that looked playable, which would otherwise
    // repeat for ever.
    if (!state.play_movement_powerup(c, "puppet_master")) break;
  }
  if (playable("trailblazer") &&
      static_cast<int>(c.trail().size()) >= GameConfig::TRAILBLAZER_TRAIL_LENGTH / 2 &&
      !enemy_within_range(state, c)) {
    state.play_movement_powerup(c, "trailblazer");
  }
}

}  // namespace quillon
