/*
 * Runs a match from setup to its end: turns, walks, tile abilities, board cards, engagements,
 * fights and the collapse. A walk, a magnet or the collapse can open an engagement, which
 * run_engagement() takes to a pending fight, whose outcome resolve_pending_combat() applies. Tiles
 * name characters by their index in characters_, while engagements, fires and twin links hold
 * addresses, so that container must stay put during a match. Board picks draw from one generator,
 * so their order is part of a replay. Operations with a why_not_ question ask it before changing
 * anything; an empty answer means yes.
 */
#include "core/match/game_state.hpp"

#include <algorithm>
#include <cassert>
#include <set>

#include "core/fight/combat.hpp"
#include "core/fight/combat_side.hpp"
#include "core/fight/fight_chooser.hpp"
#include "core/match/collapse.hpp"
#include "core/match/engagement_chooser.hpp"
#include "core/base/format.hpp"
#include "core/rules/game_config.hpp"
#include "core/hex/hex.hpp"
#include "core/base/log.hpp"
#include "core/rules/powerup_data.hpp"
#include "core/rules/powerup_ids.hpp"
#include "core/rules/tile_abilities.hpp"
#include "core/match/no_rewards.hpp"
#include "core/rules/terrain.hpp"



namespace quillon {

namespace {

const char* name_of(const Character& character) { return character.display_name().c_str(); }

std::string coord_text(HexCoord coord) { return coord.to_string(); }

constexpr const char* MATCH_OVER = "The match is over.";
constexpr const char* NOT_IN_MATCH = "Not a character of this match";
constexpr const char* NO_RING_SITE = "There is no free tile for the ring";

}  // namespace

// A field that is missing or of the wrong type keeps its default instead of throwing;
// start_match() later refuses an identifier the roster does not know.
GameState::Selection GameState::Selection::from_dict(const nlohmann::json& entry) {
  Selection selection;
  if (!entry.is_object()) return selection;
  const auto id = entry.find("id");
  if (id != entry.end() && id->is_string()) selection.id = id->get<std::string>();
  const auto is_ai = entry.find("is_ai");
  if (is_ai != entry.end() && is_ai->is_boolean()) selection.is_ai = is_ai->get<bool>();
  return selection;
}

// The shared NoRewards stands in, so rewards_ points at something from construction on and is
// called without a null check.
GameState::GameState() : rewards_(&NoRewards::shared()) {}
// Kept by address: the rewards must outlive the match.
GameState::GameState(MatchRewards& rewards) : rewards_(&rewards) {}
GameState::~GameState() = default;

// Copies a match to try things out on. Its rewards are NoRewards, so nothing tried here reaches
// the account, and pointers into the original are translated to the copy's own characters in the
// body. The roster and the choosers are not carried over.
GameState::GameState(const GameState& original, Rehearsal)
    : board_(original.board_),
      characters_(Character::copy_cast(original.characters_)),
      current_index_(original.current_index_),
      round_number_(original.round_number_),
      finished_(original.finished_),
      movement_left_(original.movement_left_),
      moved_this_turn_(original.moved_this_turn_),
      rewards_(&NoRewards::shared()),
      rng_(original.rng_),
      seed_(original.seed_),
      fights_started_(original.fights_started_),
      player_took_part_(original.player_took_part_),
      gold_mine_returns_(original.gold_mine_returns_),
      loot_returns_(original.loot_returns_),
      twin_reserve_(original.twin_reserve_),
      rehearsal_(true) {
  // Both casts have the same seats, so a character is found again by index. Copying the pointer
  // itself would let a rehearsal change the real match. Null stays null, and an index outside the
  // cast gives null as well.
  const auto mine = [this](const Character* theirs) -> Character* {
    if (theirs == nullptr) return nullptr;
    const auto index = static_cast<std::size_t>(theirs->player_index());
    return index < characters_.size() ? &characters_[index] : nullptr;
  };
  winner_ = mine(original.winner_);
  active_twin_ = mine(original.active_twin_);
  // Fires hold their owners by address, so they are lit anew one by one, in the original's order,
  // each with its owner in this cast.
  for (const HexCoord coord : original.blazes_.tiles()) {
    const Blazes::Blaze* blaze = original.blazes_.at(coord);
    if (Character* owner = mine(blaze->owner)) blazes_.light(coord, blaze->out_round, *owner);
  }
  if (original.engagement_) {
    engagement_ = Engagement{mine(original.engagement_->attacker), mine(original.engagement_->defender),
                             original.engagement_->step};
  }
  // Only its being there matters to a walk: while a fight waits, no other one starts.
  if (const Combat* fight = original.pending_combat_.get()) {
    Character* attacker = mine(fight->attacker().character);
    Character* defender = mine(fight->defender().character);
    if (attacker != nullptr && defender != nullptr) {
      pending_combat_ = std::make_unique<Combat>(*attacker, *defender, fight->defender_tile(), fight->seed());
    }
  }
}

// ---------------------------------------------------------------------------------------
// Setup and turns

bool GameState::load_roster(const std::string& path) { return roster_.load(path); }

std::vector<std::string> GameState::available_character_ids() const {
  return roster_.available_character_ids();
}

const PowerupSpec* GameState::powerup_info(const std::string& card_id) const {
  return roster_.powerup(card_id);
}

void GameState::log(const std::string& text) {
  // What a rehearsal says has not happened.
  if (!rehearsal_) Log::info(text);
  log_message.emit(text);
}

// Sets up a match and opens its first turn. Twins take two seats in a row, so the cast can
// outnumber the selections: three picks with a twin second give seats 0, 1 and 2 for the twins,
// and 3. False leaves the running match as it was, apart from a roster that may have been loaded.
bool GameState::start_match(const std::vector<Selection>& selections, std::uint64_t seed_value) {
  if (!roster_.is_loaded() && !load_roster()) return false;
  if (selections.size() < 2) {
    Log::error("A match needs at least two characters");
    return false;
  }
  // Every seat is checked before anything is built, so a refused start records nothing:
  // no achievement for a match that never began.
  for (const auto& selection : selections) {
    if (!roster_.has_character(selection.id)) {
      Log::error(format("Unknown character id: %s", selection.id.c_str()));
      return false;
    }
  }
  seed_ = seed_value;
  fights_started_ = 0;
  rng_.reseed(seed_value);

  // Built aside and swapped in whole: the twins link to each other by address.
  std::deque<Character> roster_characters;
  bool player_took_part = false;
  for (const auto& selection : selections) {
    const CharacterSpec* spec = roster_.character(selection.id);
    Character& first = roster_characters.emplace_back(Character::from_spec(*spec));
    first.set_steered_by_computer(selection.is_ai);
    if (!first.is_ai()) {
      player_took_part = true;
      // Nothing below can refuse the start any more, so the rewards may be told here.
      rewards_->match_started(first.id());
      for (const auto& card_id : rewards_->unlocked_community_cards()) {
        first.add_to_deck(card_id);
      }
    }
    // The seat is the position in the deque. Tile marks, own_() and the order of turns all index
    // characters_ by it.
    first.take_seat(static_cast<int>(roster_characters.size()) - 1);
    if (spec->twin) {
      // The reference `first` stays valid here: a deque does not move its elements when it grows
      // at the end.
      Character& sister = roster_characters.emplace_back(Character::from_spec(*spec));
      sister.set_steered_by_computer(first.is_ai());
      sister.become_twin_of(first);
      sister.take_seat(static_cast<int>(roster_characters.size()) - 1);
    }
  }
  // Swapping deques keeps every element where it is, so the twin links stay valid.
  characters_.swap(roster_characters);
  player_took_part_ = player_took_part;

  generator_ = BoardGenerator();
  // Sized by seats and not by selections, so a pair of twins counts as two.
  generator_.generate(static_cast<int>(characters_.size()), seed_value);
  board_ = generator_.board();
  const auto& starts = generator_.start_positions();
  for (auto& character : characters_) {
    const auto index = static_cast<std::size_t>(character.player_index());
    if (index >= starts.size()) break;
    character.place_at(starts[index]);
    if (HexTile* tile = board_.get_tile(character.coord())) tile->occupant = character.player_index();
  }

  current_index_ = 0;
  round_number_ = 1;
  finished_ = false;
  winner_ = nullptr;
  moved_this_turn_ = false;
  movement_left_ = 0.0;
  // Fights, the engagement, the active twin and the fires hold addresses in the previous cast,
  // which is destroyed when this function returns. They have to go before begin_turn(), whose
  // combat check would also hold back while an old fight or engagement was still there.
  pending_combat_.reset();
  finished_combat_.reset();
  engagement_.reset();
  active_twin_ = nullptr;
  twin_reserve_.clear();
  gold_mine_returns_.clear();
  loot_returns_.clear();
  blazes_.clear();

  log(format("Match begins: %d characters on %d tiles", static_cast<int>(characters_.size()),
             board_.size()));
  begin_turn();
  return true;
}

// Goes by the mark on the tile and not by the characters' own coordinates, so it is right as long
// as place() and vacate() keep the two in step. A mark outside the cast gives null.
Character* GameState::character_at(HexCoord coord) {
  const HexTile* tile = board_.get_tile(coord);
  if (tile == nullptr || !tile->is_occupied()) return nullptr;
  const auto index = static_cast<std::size_t>(tile->occupant);
  return index < characters_.size() ? &characters_[index] : nullptr;
}

const Character* GameState::character_at(HexCoord coord) const {
  return const_cast<GameState*>(this)->character_at(coord);
}

// Living twins share one turn, taken at the lower seat: with sisters at 1 and 2, slot 1 opens a
// turn and slot 2 is passed over. Once the first has fallen, slot 1 is skipped and slot 2 counts
// for itself.
bool GameState::is_turn_slot(int index) const {
  const Character& character = characters_[static_cast<std::size_t>(index)];
  if (!character.is_alive()) return false;
  const Character* sister = character.living_partner();
  return sister == nullptr || sister->player_index() > index;
}

// The twin chosen for this turn goes before the turn slot, and if she falls during it her living
// sister takes over. Otherwise the slot's own character is returned, who may be dead; that is why
// legal_moves() and must_still_move() test is_alive(). Null before a cast exists.
Character* GameState::active_character_() {
  if (active_twin_ != nullptr) {
    if (active_twin_->is_alive()) return active_twin_;
    if (Character* sister = active_twin_->living_partner()) return sister;
  }
  if (current_index_ < 0 || static_cast<std::size_t>(current_index_) >= characters_.size()) {
    return nullptr;
  }
  return &characters_[static_cast<std::size_t>(current_index_)];
}

const Character* GameState::active_character() const {
  return const_cast<GameState*>(this)->active_character_();
}

bool GameState::is_own_(const Character& character) const {
  const auto index = static_cast<std::size_t>(character.player_index());
  // Another match's character at the same seat is not this one.
  return character.player_index() >= 0 && index < characters_.size() && &characters_[index] == &character;
}

// Turns a read-only reference from outside into the character this match may change. A character
// of another match, or of a rehearsal copy, gives null.
Character* GameState::own_(const Character& character) {
  return is_own_(character) ? &characters_[static_cast<std::size_t>(character.player_index())] : nullptr;
}

const Character* GameState::twin_ready_to_switch() const {
  if (finished_ || pending_combat_) return nullptr;
  const Character* active = active_character();
  return active == nullptr ? nullptr : active->living_partner();
}

std::string GameState::why_not_switch_twin() const {
  if (finished_) return MATCH_OVER;
  if (pending_combat_) return "Settle the fight first.";
  const Character* active = active_character();
  if (active == nullptr || active->living_partner() == nullptr) return "No sister to switch to.";
  return {};
}

// Each sister has movement of her own for the turn: the one stepping back leaves hers in
// twin_reserve_, and the other takes up what begin_turn() or an earlier switch stored for her.
// With 4 and 3 points, walking 2 and switching stores 2 and leaves 3 in hand; switching back
// returns the 2. moved_this_turn_ is shared, so a walk by either one fulfils the duty to move.
bool GameState::switch_twin() {
  if (!why_not_switch_twin().empty()) return false;
  Character* active = active_character_();
  Character* sister = active == nullptr ? nullptr : active->living_partner();
  if (sister == nullptr) return false;
  twin_reserve_[active->player_index()] = movement_left_;
  active_twin_ = sister;
  const auto reserve = twin_reserve_.find(sister->player_index());
  movement_left_ = reserve == twin_reserve_.end() ? 0.0 : reserve->second;
  active_twin_changed.emit(*sister);
  return true;
}

std::vector<const Character*> GameState::living_characters() const {
  std::vector<const Character*> living;
  for (const auto& character : characters_) {
    if (character.is_alive()) living.push_back(&character);
  }
  return living;
}

std::vector<const Character*> GameState::living_sides() const {
  const std::vector<Character*> sides = const_cast<GameState*>(this)->living_sides_();
  return {sides.begin(), sides.end()};
}

// One entry per side: living twins are represented by the sister with the lower seat, a lone
// survivor by herself. check_end_of_match() counts these, so two sisters alone on the board are
// one side and end the match.
std::vector<Character*> GameState::living_sides_() {
  std::vector<Character*> sides;
  for (auto& character : characters_) {
    if (!character.is_alive()) continue;
    const Character* sister = character.living_partner();
    if (sister != nullptr && sister->player_index() < character.player_index()) continue;
    sides.push_back(&character);
  }
  return sides;
}

bool GameState::must_still_move() const {
  if (finished_ || moved_this_turn_ || pending_combat_) return false;
  const Character* active = active_character();
  if (active == nullptr || !active->is_alive()) return false;
  // The tile underfoot is no move, so an entry elsewhere is looked for. With no movement left the
  // map is empty, which lets a turn end after quicksand or a teleport, and lets a walled-in
  // character pass.
  for (const auto& entry : legal_moves()) {
    if (entry.coord != active->coord()) return true;
  }
  return false;
}

void GameState::begin_turn() {
  if (finished_ || characters_.empty()) return;
  active_twin_ = nullptr;
  twin_reserve_.clear();
  Character* opener = &characters_[static_cast<std::size_t>(current_index_)];
  if (opener->is_twin()) {
    active_twin_ = opener;
    Character* sister = opener->living_partner();
    // One sister held and the other free: the opener uses up a held turn and the free sister
    // plays. When both are held this is skipped, and the test further down ends the turn instead.
    if (opener->held_turns() > 0 && sister != nullptr && sister->held_turns() == 0) {
      opener->sit_out_turn();
      log(format("One of %s is held fast by quicksand", name_of(*opener)));
      active_twin_ = sister;
    }
  }

  Character& active = *active_character_();
  active.forget_last_fight();
  if (Character* sister = active.living_partner()) sister->forget_last_fight();
  moved_this_turn_ = false;

  if (active.has_ring()) {
    // One shield at a time, as restore_shield() tells whether one really came back and the line is
    // logged for those alone.
    for (int i = 0; i < GameConfig::RING_SHIELD_REGEN; ++i) {
      if (active.restore_shield()) log(format("The ring restores a shield to %s", name_of(active)));
    }
  }

  if (active.held_turns() > 0) {
    active.sit_out_turn();
    log(format("%s is held fast by quicksand", name_of(active)));
    // Without this, end_turn() would refuse, because must_still_move() would still see legal
    // moves. end_turn() goes on to open the next character's turn from inside this call, so
    // nothing may follow it here: `active` no longer has the turn.
    movement_left_ = 0.0;
    turn_began.emit(active);
    end_turn();
    return;
  }

  active.end_ford();

  movement_left_ = active.movement_points();
  if (Character* sister = active.living_partner()) {
    twin_reserve_[sister->player_index()] = sister->movement_points();
  }
  turn_began.emit(active);
  // Fights are compulsory, but the check runs after walks: a character walled in beside
  // an enemy never walks, and the two would stand side by side for ever.
  // A sanctuary shelters it silently here; its line belongs to the end of a walk.
  if (!finished_ && active.is_alive() && !must_still_move() && !shelters(active.coord())) {
    forced_combat_check(active);
  }
}

std::string GameState::why_not_end_turn() const {
  if (finished_) return MATCH_OVER;
  if (must_still_move()) return "Move at least one tile before ending your turn.";
  if (active_character() == nullptr) return "Nobody is taking a turn.";
  return {};
}

bool GameState::end_turn() {
  if (!why_not_end_turn().empty()) return false;
  Character* active = active_character_();
  if (active == nullptr) return false;

  // An open fight is settled before the turn passes on, with the computer's chooser deciding what
  // is left of it. Left pending, it would keep the next character from starting any engagement.
  if (pending_combat_) resolve_pending_combat(true);
  for (const auto& card_id : active->discard_to_hand_limit()) {
    log(format("%s discards %s", name_of(*active), card_id.c_str()));
  }
  turn_ended.emit(*active);
  // The fight just settled may have finished the match already; then this is true and nobody else
  // gets a turn. The result is still true, because the turn did end.
  if (check_end_of_match()) return true;
  advance();
  return true;
}

// Tries each seat at most once. From seat 3 of four the first step wraps to 0, so the round goes
// up and its events run before seat 0 is asked for a turn. A fight opened by the collapse may be
// settled by a listener and end the match, hence the look at finished_ in between.
void GameState::advance() {
  const int count = static_cast<int>(characters_.size());
  for (int i = 0; i < count; ++i) {
    current_index_ = (current_index_ + 1) % count;
    if (current_index_ == 0) {
      round_number_ += 1;
      run_round_start();
      if (finished_) return;
    }
    if (is_turn_slot(current_index_)) {
      begin_turn();
      return;
    }
  }
}

// The order matters to a replay, since mines, loot and ring draw from the same generator and each
// sees the tiles the earlier steps filled. The collapse comes last, so a ring placed on the edge
// can fall with it; the next round then finds no ring in play and places it again.
void GameState::run_round_start() {
  reopen_gold_mines();
  put_out_blazes();
  bring_back_loot();
  place_ring_if_due();
  collapse_if_due();
}

// ---------------------------------------------------------------------------------------
// Movement and tile abilities

ReachMap GameState::legal_moves() const {
  const Character* active = active_character();
  if (finished_ || movement_left_ <= 0.0 || active == nullptr || !active->is_alive()) return {};
  return board_.reachable(active->coord(), movement_left_, *active);
}

std::string GameState::why_not_move_to(HexCoord target) const {
  return why_not_move_to_(target, legal_moves());
}

std::string GameState::why_not_move_to_(HexCoord target, const ReachMap& moves) const {
  if (finished_) return MATCH_OVER;
  const Character* mover = active_character();
  if (mover == nullptr) return "Nobody is taking a turn.";
  if (target == mover->coord()) return "Already standing there.";
  if (!moves.contains(target)) return "That tile is out of reach.";
  return {};
}

bool GameState::move_active_to(HexCoord target, const std::vector<HexCoord>& via) {
  // The moves are worked out once, for the reason and for the walk.
  const ReachMap moves = legal_moves();
  if (!why_not_move_to_(target, moves).empty()) return false;
  Character* mover = active_character_();

  std::vector<HexCoord> route = board_.find_path(mover->coord(), target, movement_left_, *mover);
  double price = moves.cost(target);
  // A route handed in is walked when it joins the mover to the target within the movement left,
  // even if a cheaper one exists. Otherwise it is dropped without a word: with 3 points left, a
  // detour costing 4 gives way to the found path at its listed price, say 2.
  if (via.size() >= 2 && via.front() == mover->coord() && via.back() == target) {
    const double via_cost = board_.path_cost(via, *mover);
    if (via_cost <= movement_left_) {
      route = via;
      price = via_cost;
    }
  }
  if (route.size() < 2) return false;

  // Paid in full before the first step, so a walk that is blocked or stops short gives nothing
  // back.
  movement_left_ -= price;
  Character& walker = *mover;
  bool fell = false;
  // Starts at 1 because route[0] is the tile the walker stands on. Each step asks afresh whether
  // she lives and the tile is free, as abilities on the way can move characters about.
  for (std::size_t step = 1; step < route.size(); ++step) {
    const HexCoord tile = route[step];
    if (!walker.is_alive()) break;
    if (const HexTile* next = board_.get_tile(tile); next == nullptr || next->is_occupied()) {
      log(format("%s is blocked and stops short", name_of(walker)));
      break;
    }
    if (!place(walker, tile)) break;
    if (is_burning(tile)) {
      const Blazes::Blaze* blaze = blazes_.at(tile);
      // Owners are compared by address, so a twin's fire spares her and not her sister. A burn
      // that is not fatal does not stop the walk, and the tile's ability still takes effect.
      if (blaze->owner != &walker && burn(walker, tile)) {
        fell = true;
        break;
      }
    }
    const int direction = Hex::direction_to(route[step - 1], tile);
    // The last argument marks the end of the planned walk; abilities that fire on landing only are
    // passed over on the tiles in between.
    if (resolve_ability(walker, direction, tile == target)) break;
    // A boost that carried the walker off the planned route ends the walk where it left
    // her: the rest of the route no longer starts from her tile. Landing on the route's
    // next tile is caught by the occupancy check of that step.
    if (walker.coord() != tile && (step + 1 >= route.size() || walker.coord() != route[step + 1])) {
      break;
    }
  }
  // A walker taken out on the way starts no fight, even when a revival stood her up again.
  if (!fell) forced_combat_check(walker);
  return true;
}

// Walks, boosts, teleports, magnets, withdrawals, the collapse and revivals all move a character
// through here, which keeps the tile marks and her coordinate in step. False means nothing was
// changed.
bool GameState::place(Character& character, HexCoord destination) {
  HexTile* tile = board_.get_tile(destination);
  if (tile == nullptr) {
    Log::error(format("Refusing to move %s off the board to %s", name_of(character),
                      coord_text(destination).c_str()));
    return false;
  }
  if (tile->is_occupied() && tile->occupant != character.player_index()) {
    Log::error(format("Refusing to move %s onto tile %s held by player %d", name_of(character),
                      coord_text(destination).c_str(), tile->occupant));
    return false;
  }
  const HexCoord from = character.coord();
  // Only our own mark is cleared: a fallen character's tile may hold somebody else by now.
  if (HexTile* old_tile = board_.get_tile(from);
      old_tile != nullptr && old_tile->occupant == character.player_index()) {
    old_tile->occupant = HexTile::NO_OCCUPANT;
  }
  character.place_at(destination);
  // Set after the old mark is cleared: for a character placed on the tile she already holds, the
  // other order would leave it unmarked.
  tile->occupant = character.player_index();
  character.remember_placement(destination);
  // Whatever moves the active character counts as her move for the turn, an engage or a teleport
  // included. Somebody dragged by her magnet does not count for her.
  if (&character == active_character_()) moved_this_turn_ = true;
  character_moved.emit(character, from, destination);
  return true;
}

// True tells move_active_to() to end the walk here. The direction is that of the step just taken
// and matters to BOOST alone; landing tells whether the walk was meant to end on this tile.
bool GameState::resolve_ability(Character& character, int direction, bool landing) {
  HexTile* tile = board_.get_tile(character.coord());
  if (tile == nullptr || !tile->ability) return false;
  const TileAbility ability = *tile->ability;
  const HexCoord here = tile->coord;
  if (TileAbilities::fires_on_landing_only(ability) && !landing) return false;

  ability_triggered.emit(character, std::string(TileAbilities::name(ability)), here);

  switch (ability) {
    case TileAbility::BOOST:
      shove(character, direction);
      // False even though she may have been carried off: move_active_to() compares her tile with
      // the route and decides from that.
      return false;
    case TileAbility::QUICKSAND:
      character.hold_for(GameConfig::QUICKSAND_HOLD_TURNS);
      movement_left_ = 0.0;
      log(format("%s is caught in quicksand and stops there", name_of(character)));
      return true;
    case TileAbility::GOLD_MINE: {
      const std::string card = character.draw_powerup(rng_);
      if (!card.empty()) {
        log(format("%s draws %s at the gold mine", name_of(character), card.c_str()));
      } else {
        // An empty card means nothing was drawn; the mine closes and is scheduled to return all
        // the same.
        log(format("%s finds nothing — hand is full", name_of(character)));
      }
      powerup_drawn.emit(character, card);
      // Fetched again by coordinate, as listeners to the draw have run since `tile` was looked up.
      if (HexTile* mine = board_.get_tile(here)) mine->ability.reset();
      // Scheduled under the tile it leaves, which reopen_gold_mines() keeps out of the choice, so
      // the mine comes back somewhere else.
      gold_mine_returns_.schedule(round_number_ + GameConfig::GOLD_MINE_RESPAWN_ROUNDS, here);
      gold_mine_closed.emit(here);
      return false;
    }
    case TileAbility::LOOT:
      character.find_credits(GameConfig::LOOT_CREDITS);
      tile->ability.reset();
      loot_returns_.schedule(round_number_ + GameConfig::LOOT_RESPAWN_ROUNDS, here);
      log(format("%s picks up %d credit(s)", name_of(character), GameConfig::LOOT_CREDITS));
      loot_collected.emit(character, GameConfig::LOOT_CREDITS, here);
      return false;
    case TileAbility::RING:
      // Off the tile before it is on a finger: ring_changed goes out from take_ring(), and by then
      // the ring must be in one place only.
      tile->ability.reset();
      take_ring(character);
      return false;
    case TileAbility::TELEPORT:
      teleport(character);
      return true;
    case TileAbility::MAGNET:
      magnet_pull(character, here);
      return false;
  }
  return false;
}

// Carries the character one tile on, and one more for each boost tile she lands on, for up to
// eight hops. Entering a boost with a second boost and then a plain tile ahead, she ends on the
// plain tile, two further on. It costs no movement, and any other ability on the tile where she
// ends does not fire.
void GameState::shove(Character& character, int direction) {
  if (direction < 0) return;
  for (int hop = 0; hop < 8; ++hop) {
    const HexCoord next = Hex::neighbor(character.coord(), direction);
    const HexTile* tile = board_.get_tile(next);
    // The edge of the board, an occupied tile or impassable ground ends the ride where she stands.
    if (tile == nullptr || tile->is_occupied() ||
        board_.step_cost(character.coord(), direction, character) == Terrain::IMPASSABLE) {
      return;
    }
    if (!place(character, next)) return;
    log(format("%s is boosted onward", name_of(character)));
    if (tile->ability != TileAbility::BOOST) return;
  }
}

// Picks among the free tiles that are no teleports themselves. The candidates follow the board's
// own tile order and the pick is an index into them, so changing either that order or the number
// of draws would send a replayed match elsewhere.
void GameState::teleport(Character& character) {
  std::vector<HexCoord> candidates;
  for (const auto& tile : board_.tiles()) {
    if (!tile.is_occupied() && tile.ability != TileAbility::TELEPORT) candidates.push_back(tile.coord);
  }
  if (candidates.empty()) return;
  HexCoord destination = candidates[rng_.pick_index(candidates.size())];
  if (character.signature_card() == PowerupId::MIND_SWAP) {
    // With this signature card two tiles are drawn and the one nearer the centre is kept:
    // distances 3 and then 1 take the second, while 2 and 2 keep the first. The second draw moves
    // the generator on, also when its tile is not used.
    const HexCoord second = candidates[rng_.pick_index(candidates.size())];
    if (Hex::distance(second, {0, 0}) < Hex::distance(destination, {0, 0})) destination = second;
  }
  if (!place(character, destination)) return;
  log(format("%s is teleported to %s", name_of(character), coord_text(destination).c_str()));
  movement_left_ = 0.0;
}

void GameState::magnet_pull(Character& puller, HexCoord magnet) {
  Character* victim = nullptr;
  for (const HexCoord coord : board_.occupied_within(magnet, GameConfig::MAGNET_PULL_RANGE)) {
    Character* candidate = character_at(coord);
    if (candidate == nullptr || !candidate->is_alive() ||
        candidate->signature_card() == PowerupId::ROOTED) {
      continue;
    }
    // Strictly less, so a tie stays with the first one found: against 3 health and 1 shield, a
    // later candidate with 4 health and no shield is not taken.
    if (victim == nullptr ||
        candidate->health() + candidate->shields() < victim->health() + victim->shields()) {
      victim = candidate;
    }
  }
  if (victim == nullptr) return;
  // The victim lands on the first free neighbour of the magnet, in the board's order. If none is
  // free the magnet does nothing more than log it.
  for (const HexCoord landing : board_.neighbors_in_bounds(magnet)) {
    if (board_.get_tile(landing)->is_occupied()) continue;
    const HexCoord from = victim->coord();
    if (!place(*victim, landing)) return;
    log(format("%s drags %s into range", name_of(puller), name_of(*victim)));
    magnet_pulled.emit(puller, *victim, from, landing);
    // The drag opens the engagement directly, without the questions of range and sanctuary that
    // forced_combat_check() asks after a walk.
    start_engagement(puller, *victim);
    return;
  }
  log(format("%s has no room to drag anyone in", name_of(puller)));
}

// Gives each mine that is due a new tile and reports whether one was found. The tile it left,
// occupied tiles and tiles with an ability are out; the remaining ones are scored and the best
// wins, the first met on a tie.
void GameState::reopen_gold_mines() {
  gold_mine_returns_.run(round_number_, [this](HexCoord was) {
    // Asked again for each returning mine, so one opened a moment ago already counts for the
    // spacing.
    const std::vector<HexCoord> mines = board_.tiles_with_ability(TileAbility::GOLD_MINE);
    HexCoord best = NOWHERE;
    std::int64_t best_score = -1;
    for (const auto& tile : board_.tiles()) {
      if (tile.coord == was || tile.has_ability() || tile.is_occupied()) continue;
      int nearest = 999;
      for (const HexCoord mine : mines) nearest = std::min(nearest, Hex::distance(tile.coord, mine));
      // Distance to the nearest mine counts up to 2 and outweighs the draw, which adds at most 3.
      // A tile beside a mine scores 7 at best and one two or more steps away at least 8, so mines
      // open side by side only when nothing else is free. With no mine on the board each tile
      // counts as far away.
      const std::int64_t score = 4 * std::min(nearest, 2) + rng_.randi_range(0, 3);
      if (score > best_score) {
        best_score = score;
        best = tile.coord;
      }
    }
    if (best == NOWHERE) return false;
    board_.get_tile(best)->ability = TileAbility::GOLD_MINE;
    gold_mine_opened.emit(best);
    log("A new gold mine opens");
    return true;
  });
}

void GameState::bring_back_loot() {
  if (GameConfig::LOOT_STOPS_AT_COLLAPSE && round_number_ >= GameConfig::ROUND_BOARD_COLLAPSE_BEGINS) {
    if (!loot_returns_.empty()) {
      // Emptying the list drops the waiting loot for good and also keeps the line below from being
      // logged again next round.
      loot_returns_.clear();
      log("No more loot appears — the board is closing in");
    }
    return;
  }
  loot_returns_.run(round_number_, [this](HexCoord was) {
    std::vector<HexCoord> sites;
    for (const auto& tile : board_.tiles()) {
      if (tile.coord != was && !tile.has_ability() && !tile.is_occupied() &&
          !tile.landmark) {
        sites.push_back(tile.coord);
      }
    }
    if (sites.empty()) return false;
    const std::size_t pick = rng_.pick_index(sites.size());
    const HexCoord site = sites[pick];
    board_.get_tile(site)->ability = TileAbility::LOOT;
    loot_appeared.emit(site);
    return true;
  });
}

// ---------------------------------------------------------------------------------------
// Board powerups and blazes

std::string GameState::why_not_play_movement_powerup(const Character& character,
                                                     const std::string& card_id) const {
  if (finished_) return MATCH_OVER;
  if (!is_own_(character)) return NOT_IN_MATCH;
  const std::optional<PowerupId> card = PowerupIds::parse(card_id);
  if (!card || !PowerupIds::on_board_untargeted(*card)) return "Played during a fight, not here";
  // What stands in the way whether or not the card is held is said first.
  if (*card == PowerupId::FORD && character.has_crossing(Crossing::RIVERS)) return "You already cross rivers";
  // Only the richest rival is considered. If the take from her comes to nothing, no poorer one is
  // tried, and play_movement_powerup() picks the same victim.
  if (*card == PowerupId::MONEY_GRAB) {
    const Character* victim = richest_rival(character);
    if (victim == nullptr) return "Nobody is carrying credits yet";
    if (Combat::money_grab_take(*victim) <= 0) return "Nobody is carrying enough credits yet";
  }
  if (!character.has_powerup(card_id)) return "Not in the hand";
  if (*card == PowerupId::SECOND_WIND && character.shields() >= character.max_shields()) {
    return "Shields are already full";
  }
  if (*card == PowerupId::TRAILBLAZER && character.trail().empty()) return "No trail to set alight yet";
  if (*card == PowerupId::PUPPET_MASTER) {
    const std::vector<Character*> marks = puppet_marks(character);
    // A sister sharing the hand can only give up what is not being spent.
    const bool any_card = std::any_of(marks.begin(), marks.end(), [&character](const Character* mark) {
      return !character.shares_cards_with(*mark) || mark->hand().size() > 1;
    });
    if (!any_card) return "Nobody within reach holds a card";
  }
  return {};
}

// Plays a board card that needs no target. Each case spends the card before its effect, so one
// that cannot be spent has none. card_id is a copy because the caller may pass the string in the
// hand itself, which goes away when the card is played.
bool GameState::play_movement_powerup(const Character& who, std::string card_id) {
  if (!why_not_play_movement_powerup(who, card_id).empty()) return false;
  Character* own = own_(who);
  if (own == nullptr) return false;
  Character& character = *own;
  if (finished_) return false;
  const std::optional<PowerupId> parsed = PowerupIds::parse(card_id);
  if (!parsed) return false;
  switch (*parsed) {
    case PowerupId::SPRINT: {
      if (!character.play_powerup(card_id)) return false;
      movement_left_ += GameConfig::SPRINT_BONUS;
      log(format("%s sprints", name_of(character)));
      return true;
    }
    case PowerupId::FORD: {
      if (character.has_crossing(Crossing::RIVERS) || !character.play_powerup(card_id)) return false;
      character.ford_rivers();
      log(format("%s fords the river", name_of(character)));
      return true;
    }
    case PowerupId::SECOND_WIND: {
      if (character.shields() >= character.max_shields() || !character.play_powerup(card_id)) return false;
      character.restore_shield();
      log(format("%s catches a second wind", name_of(character)));
      return true;
    }
    case PowerupId::MONEY_GRAB: {
      Character* victim = richest_rival_(character);
      if (victim == nullptr) return false;
      const int amount = Combat::money_grab_take(*victim);
      if (amount <= 0 || !character.play_powerup(card_id)) return false;
      victim->lose_credits(amount);
      character.find_credits(amount);
      log(format("%s lifts %d credit(s) from %s", name_of(character), amount, name_of(*victim)));
      loot_collected.emit(character, amount, character.coord());
      return true;
    }
    case PowerupId::TRAILBLAZER: {
      if (character.trail().empty() || !character.play_powerup(card_id)) return false;
      const int out_round = round_number_ + GameConfig::TRAILBLAZER_BURN_ROUNDS;
      // A trail can cross a tile twice and can name tiles that have since fallen with the edge.
      // The set counts each burning tile once for the log line.
      std::set<HexCoord> lit;
      for (const HexCoord coord : character.trail()) {
        if (!board_.has(coord)) continue;
        lit.insert(coord);
        blazes_.light(coord, out_round, character);
      }
      if (lit.empty()) {
        log(format("%s strikes a light, but there is nothing left to burn", name_of(character)));
        // True although nothing burns, because the card has been spent.
        return true;
      }
      log(format("%s leaves a trail of fire across %d tile(s)", name_of(character),
                 static_cast<int>(lit.size())));
      blaze_changed.emit(burning_tiles());
      board_powerup_played.emit(character, "trailblazer");
      return true;
    }
    case PowerupId::PUPPET_MASTER: {
      if (!character.has_powerup(card_id)) return false;
      const std::vector<Character*> marks = puppet_marks(character);
      if (marks.empty()) return false;
      // Two draws, first the victim and then the card. Their order is part of a replay.
      const std::size_t mark_pick = rng_.pick_index(marks.size());
      Character& mark = *marks[mark_pick];
      const auto& own_hand = character.hand();
      const bool shared = character.shares_cards_with(mark);
      // A twin robbing her own sister draws from their one hand; the card being spent
      // cannot be the one taken.
      const auto spent_at = static_cast<std::size_t>(
          std::find(own_hand.begin(), own_hand.end(), card_id) - own_hand.begin());
      std::vector<std::size_t> positions;
      for (std::size_t i = 0; i < mark.hand().size(); ++i) {
        if (!shared || i != spent_at) positions.push_back(i);
      }
      if (positions.empty()) return false;
      const std::size_t position_pick = rng_.pick_index(positions.size());
      std::size_t position = positions[position_pick];
      // Copied, since the hand it sits in changes twice before the card is handed over.
      const std::string stolen = mark.hand()[position];
      if (!character.play_powerup(card_id)) return false;
      // In a shared hand, spending the card moves the later ones down by one. With the played card
      // at 1 and the stolen one at 2, the stolen card is at 1 by now.
      if (shared && spent_at < position) position -= 1;
      mark.lose_card_at(position);
      character.receive_card(stolen);
      log(format("%s pulls a string — %s loses %s", name_of(character), name_of(mark),
                 PowerupData::title_form(stolen).c_str()));
      return true;
    }
    default:
      // Cards played elsewhere: refused above, where each card's place is asked.
      return false;
  }
  return false;
}

std::vector<Character*> GameState::puppet_marks(const Character& character) const {
  std::vector<Character*> marks;
  for (const HexCoord coord : board_.occupied_within(character.coord(), GameConfig::PUPPET_MASTER_RANGE)) {
    Character* candidate = const_cast<GameState*>(this)->character_at(coord);
    if (candidate == nullptr || !candidate->is_alive() || candidate == &character ||
        candidate->hand().empty()) {
      continue;
    }
    const bool repeat = std::any_of(marks.begin(), marks.end(), [candidate](const Character* mark) {
      return mark->hand() == candidate->hand();
    });
    if (!repeat) marks.push_back(candidate);
  }
  return marks;
}

bool GameState::can_puppet_master(const Character& character) const {
  return !puppet_marks(character).empty();
}

const Character* GameState::richest_rival(const Character& character) const {
  return const_cast<GameState*>(this)->richest_rival_(character);
}

// Strictly more, so among equally rich rivals the lowest seat is chosen. Null when nobody else
// still in the match has found credits.
Character* GameState::richest_rival_(const Character& character) {
  Character* richest = nullptr;
  for (auto& other : characters_) {
    if (&other == &character || other.eliminated() || other.credits_found() <= 0) continue;
    if (richest == nullptr || other.credits_found() > richest->credits_found()) richest = &other;
  }
  return richest;
}

// Distance is not asked: the tile has to exist, be another than her own, and hold nobody who is
// still in the match.
bool GameState::can_engage_to(const Character& character, HexCoord target) const {
  const HexTile* tile = board_.get_tile(target);
  if (tile == nullptr || target == character.coord()) return false;
  const Character* standing = character_at(target);
  return standing == nullptr || standing->eliminated();
}

std::string GameState::why_not_engage_card_(const Character& character) const {
  if (finished_) return MATCH_OVER;
  if (!is_own_(character)) return NOT_IN_MATCH;
  if (!character.has_powerup("engage")) return "Not in the hand";
  return {};
}

std::string GameState::why_not_engage(const Character& character) const {
  if (std::string reason = why_not_engage_card_(character); !reason.empty()) return reason;
  for (const HexTile& tile : board_.tiles()) {
    if (can_engage_to(character, tile.coord)) return {};
  }
  return "Nowhere to engage to";
}

std::string GameState::why_not_engage_to(const Character& character, HexCoord target) const {
  if (std::string reason = why_not_engage_card_(character); !reason.empty()) return reason;
  if (!can_engage_to(character, target)) return "Engage cannot reach that tile";
  return {};
}

bool GameState::play_engage(const Character& who, HexCoord target) {
  if (!why_not_engage_to(who, target).empty()) return false;
  Character* own = own_(who);
  if (own == nullptr) return false;
  Character& character = *own;
  if (finished_ || !character.has_powerup("engage") || !can_engage_to(character, target)) return false;
  if (!character.play_powerup("engage")) return false;
  log(format("%s engages across the board", name_of(character)));
  // There is no last step to take a direction from, so south is used in case the tile is a boost.
  // It counts as a landing, so abilities that wait for one fire here too.
  if (place(character, target)) resolve_ability(character, Hex::S, true);
  // Comes after the ability, so whatever that did, no walking is left this turn.
  movement_left_ = 0.0;
  return true;
}

bool GameState::discard_powerup(const Character& who, const std::string& card_id) {
  Character* character = own_(who);
  return character != nullptr && character->play_powerup(card_id);
}

std::vector<HexCoord> GameState::burning_tiles() const { return blazes_.tiles(); }

bool GameState::is_burning(HexCoord coord) const {
  return blazes_.is_burning(coord);
}

void GameState::put_out_blazes() {
  if (blazes_.put_out(round_number_)) blaze_changed.emit(burning_tiles());
}

// Takes the hits one by one and stops at the first fatal one. The tile is freed before the event,
// so listeners do not find a fallen character still marked on it. The result stays true even when
// eliminate() brings her back through redrum, which is how the walk knows to stop.
bool GameState::burn(Character& walker, HexCoord coord) {
  bool fatal = false;
  for (int i = 0; i < GameConfig::TRAILBLAZER_DAMAGE && !fatal; ++i) fatal = walker.take_hit();
  if (fatal) vacate(walker);
  log(format("%s walks into the blaze", name_of(walker)));
  blaze_burned.emit(walker, coord, fatal);
  if (fatal) eliminate(walker);
  return fatal;
}

// ---------------------------------------------------------------------------------------
// Engagements

bool GameState::shelters(HexCoord coord) const {
  // From the collapse round on a sanctuary shelters nobody, whatever the tile itself says.
  if (round_number_ >= GameConfig::ROUND_BOARD_COLLAPSE_BEGINS) return false;
  const HexTile* tile = board_.get_tile(coord);
  return tile != nullptr && tile->blocks_combat();
}

// Opens at most one engagement, with the first living character in range in the order the board
// lists them. The walker's own sanctuary calls the whole check off; a sanctuary under somebody
// else only passes that one over. While an engagement or a fight is under way it does nothing.
void GameState::forced_combat_check(Character& character) {
  if (pending_combat_ || engagement_ || finished_ || !character.is_alive()) return;
  if (shelters(character.coord())) {
    log(format("%s stands on sanctuary — no combat", name_of(character)));
    return;
  }
  for (const HexCoord coord : board_.occupied_within(character.coord(), character.range_stat())) {
    Character* enemy = character_at(coord);
    if (enemy == nullptr || !enemy->is_alive() || enemy == &character) continue;
    if (shelters(coord)) continue;
    start_engagement(character, *enemy);
    return;
  }
}

std::uint64_t GameState::next_fight_seed() {
  // The count feeds the seed in place of a draw from rng_, so starting a fight does not shift the
  // board's later random picks.
  fights_started_ += 1;
  // Seed 0 asks every fight for a fresh shuffle of its own.
  if (seed_ == 0) return 0;
  // Handing every fight the match seed itself would deal every fight of a seeded match
  // the same cards; a splitmix64 step over the fight's number keeps replays exact.
  const std::uint64_t mixed = Rng::mix_seed(seed_, fights_started_);
  // A mixed value of 0 becomes 1, because 0 would ask for a fresh shuffle and break the replay.
  return mixed == 0 ? 1 : mixed;
}

void GameState::start_engagement(Character& attacker, Character& defender) {
  // A fight already waiting to be resolved is never overwritten by a new one.
  if (finished_ || pending_combat_) return;
  engagement_ = Engagement{&attacker, &defender, Engagement::Step::REFUSAL};
  engagement_started.emit(attacker, defender);
  // May return with a fight pending, with a question waiting for the player, or with the
  // engagement already over.
  run_engagement();
}

// Goes from step to step until the fight begins, is avoided, or has to wait for an answer. Each
// step is moved on before its question is put and set back only when the question must wait, so
// the resolve_ call finds the very step it answers. That call moves the step on and enters here
// again.
void GameState::run_engagement() {
  while (engagement_ && !finished_) {
    Character& attacker = *engagement_->attacker;
    Character& defender = *engagement_->defender;
    // The answer may come after one of them has left the match; there is nobody to fight.
    if (!attacker.is_alive() || !defender.is_alive() || pending_combat_) {
      engagement_.reset();
      return;
    }
    switch (engagement_->step) {
      case Engagement::Step::REFUSAL:
        engagement_->step = Engagement::Step::RING;
        if (defender.has_powerup("right_of_refusal")) {
          // A computer seat waits for an outside answer too while no chooser is set.
          if (!defender.is_ai() || engagement_chooser_ == nullptr) {
            engagement_->step = Engagement::Step::REFUSAL;
            refusal_choice_required.emit(defender, attacker);
            return;
          }
          // Wanting to refuse is not enough: if the card could not be played, the loop goes on to
          // the ring.
          if (engagement_chooser_->refuses(*this, defender, attacker) && play_refusal(defender, attacker)) {
            engagement_.reset();
            return;
          }
        }
        break;
      case Engagement::Step::RING: {
        engagement_->step = Engagement::Step::STANDING_DOWN;
        Character* holder = attacker.has_ring() ? &attacker : defender.has_ring() ? &defender : nullptr;
        if (holder == nullptr) break;
        Character& opponent = holder == &attacker ? defender : attacker;
        if (!holder->is_ai() || engagement_chooser_ == nullptr) {
          engagement_->step = Engagement::Step::RING;
          ring_choice_required.emit(*holder, opponent);
          return;
        }
        // Handing the ring over does not call the fight off; the next step follows either way.
        if (engagement_chooser_->gives_up_ring(*this, *holder, opponent, holder == &attacker)) {
          take_ring(opponent);
          log(format("%s gives up the ring rather than fight for nothing", name_of(*holder)));
        }
        break;
      }
      case Engagement::Step::STANDING_DOWN: {
        // From here on the pending fight stands for the encounter. attacker and defender refer to
        // the characters and not to the engagement, so they stay good after the reset.
        engagement_.reset();
        // The spent mark limits this to one use: while it stands, a second copy in the hand does
        // not help.
        if (defender.has_powerup("stand_down") && !defender.spent().count("stand_down")) {
          defender.play_powerup("stand_down");
          defender.mark_spent("stand_down");
          log(format("%s stands down and avoids the fight", name_of(defender)));
          return;
        }
        pending_combat_ = std::make_unique<Combat>(attacker, defender, board_.get_tile(defender.coord()),
                                                  next_fight_seed());
        // Set before combat_started goes out, so a listener that plays the fight at once finds the
        // chooser in place.
        if (computer_chooser_ != nullptr) pending_combat_->set_computer_chooser(*computer_chooser_);
        combat_started.emit(*pending_combat_);
        return;
      }
    }
  }
}

// Spends the card and looks for the tile within the retreat distance that lies furthest from the
// attacker, the one nearest the defender on a tie. The search starts from the present distance, so
// a tile has to be strictly further away. Standing 2 apart, a tile at 2 is no use, one at 4 beats
// one at 3, and of two at 4 a single step beats two.
bool GameState::play_refusal(Character& defender, const Character& attacker) {
  if (!defender.play_powerup("right_of_refusal")) return false;
  log(format("%s exercises the right of refusal", name_of(defender)));
  const int now = Hex::distance(defender.coord(), attacker.coord());
  HexCoord best = NOWHERE;
  int best_far = now;
  int best_near = 0;
  for (const auto& tile : board_.tiles()) {
    if (tile.coord == defender.coord() || tile.is_occupied()) continue;
    const int near = Hex::distance(tile.coord, defender.coord());
    if (near > GameConfig::REFUSAL_RETREAT_TILES) continue;
    const int far = Hex::distance(tile.coord, attacker.coord());
    if (far > best_far || (far == best_far && best != NOWHERE && near < best_near)) {
      best = tile.coord;
      best_far = far;
      best_near = near;
    }
  }
  if (best == NOWHERE) {
    log(format("%s has nowhere to withdraw to and holds his ground", name_of(defender)));
    // Still a refusal, as the card is spent: both callers drop the engagement and there is no
    // fight, though nobody moved.
    return true;
  }
  // Moves the defender and nothing more; an ability on the tile does not fire.
  place(defender, best);
  log(format("%s withdraws out of reach", name_of(defender)));
  return true;
}

// An answer that does not fit the waiting step is ignored, so a late or repeated call changes
// nothing. A refusal that could not be played counts as a no and goes on to the ring.
void GameState::resolve_refusal_choice(bool use) {
  if (finished_ || !engagement_ || engagement_->step != Engagement::Step::REFUSAL) return;
  if (use && play_refusal(*engagement_->defender, *engagement_->attacker)) {
    engagement_.reset();
    return;
  }
  engagement_->step = Engagement::Step::RING;
  run_engagement();
}

void GameState::resolve_ring_choice(bool give_up) {
  if (finished_ || !engagement_ || engagement_->step != Engagement::Step::RING) return;
  Character& attacker = *engagement_->attacker;
  Character& defender = *engagement_->defender;
  // Worked out again the same way as in run_engagement(), because the engagement does not record
  // who was asked.
  Character* holder = attacker.has_ring() ? &attacker : defender.has_ring() ? &defender : nullptr;
  if (give_up && holder != nullptr) {
    take_ring(holder == &attacker ? defender : attacker);
    log(format("%s hands over the ring", name_of(*holder)));
  }
  engagement_->step = Engagement::Step::STANDING_DOWN;
  run_engagement();
}

bool GameState::pending_combat_needs_player() const {
  if (!pending_combat_) return false;
  return !pending_combat_->attacker().character->is_ai() || !pending_combat_->defender().character->is_ai();
}

// Applies a finished fight to the match; with auto_play the computer's chooser plays out the rest
// first. The loser's fall comes first, then the ring, the streaks and the pot, then the rewards,
// and last the events and the look for the end of the match.
void GameState::resolve_pending_combat(bool auto_play) {
  if (!pending_combat_) return;
  Combat& fight = *pending_combat_;
  if (auto_play && !fight.is_complete()) {
    // Playing a fight out takes somebody to decide it.
    assert(computer_chooser_ != nullptr);
    if (computer_chooser_ != nullptr) fight.auto_resolve(*computer_chooser_);
  }
  // An unfinished fight has no outcome to apply; it stays pending.
  if (!fight.is_complete() || fight.winner() == nullptr || fight.loser() == nullptr) return;
  // The fight shows its fighters read-only; the match changes its own.
  Character* const winner_own = own_(*fight.winner()->character);
  Character* const loser_own = own_(*fight.loser()->character);
  // A fighter who is not of this match's own cast stops everything here, before anything has been
  // changed.
  if (winner_own == nullptr || loser_own == nullptr) return;
  Character& victor = *winner_own;
  Character& loser = *loser_own;
  // Freed before the fight's lines are logged, so that listeners do not see a tile still naming a
  // dead occupant, which broken_invariant() would report.
  if (!loser.is_alive()) vacate(loser);
  for (const auto& line : fight.log_lines()) log(line);
  // eliminate() may stand the loser up again through redrum, so from here on loser.is_alive() no
  // longer tells how the fight ended.
  if (fight.was_fatal()) eliminate(loser);
  // The bonus goes to a winner whose own turn it is, who can then walk on in that turn; winning on
  // somebody else's turn brings none.
  if (victor.signature_card() == PowerupId::FLOW && &victor == active_character_() &&
      victor.is_alive()) {
    movement_left_ += GameConfig::FLOW_BONUS;
    log(format("%s flows onward", name_of(victor)));
  }
  loser.record_defeat();
  victor.record_victory();
  if (loser.has_ring() && victor.is_alive()) take_ring(victor);
  loser.lose_combat();
  if (victor.is_alive()) {
    const int credits = victor.win_combat();
    if (credits > 0) {
      const std::string streak =
          victor.combat_win_streak() > 1 ? format(" — %d in a row", victor.combat_win_streak()) : "";
      log(format("%s takes %d credit(s) from the pot%s", name_of(victor), credits, streak.c_str()));
      loot_collected.emit(victor, credits, victor.coord());
    }
  }
  rewards_->combat_won(victor);
  // Moved aside and not destroyed: listeners can still read the fight, while pending_combat_ is
  // already empty and a new engagement may begin. `fight` goes on naming the same object.
  finished_combat_ = std::move(pending_combat_);
  combat_finished.emit(*finished_combat_);
  // Last, so listeners hear the end of the fight before the end of the match.
  check_end_of_match();
}

// ---------------------------------------------------------------------------------------
// Ring, collapse, elimination and victory

bool GameState::ring_in_play() const {
  for (const auto& character : characters_) {
    if (character.has_ring()) return true;
  }
  return !board_.tiles_with_ability(TileAbility::RING).empty();
}

const Character* GameState::ring_holder() const {
  for (const auto& character : characters_) {
    if (character.has_ring()) return &character;
  }
  return nullptr;
}

// Everybody is stripped first, so whoever held the ring, just one character carries it afterwards,
// even when the taker already had it.
void GameState::take_ring(Character& taker) {
  for (auto& character : characters_) character.lose_ring();
  taker.take_ring();
  rewards_->ring_taken();
  log(format("%s takes the ring", name_of(taker)));
  ring_changed.emit(&taker, taker.coord());
}

// Listed in the board's tile order. Callers draw an index into this list, so the order decides
// where a replayed ring turns up.
std::vector<HexCoord> GameState::free_plain_tiles() const {
  std::vector<HexCoord> sites;
  for (const auto& tile : board_.tiles()) {
    if (!tile.is_occupied() && !tile.has_ability() && !tile.landmark) sites.push_back(tile.coord);
  }
  return sites;
}

void GameState::place_ring_if_due() {
  // Strictly after the named round: if that were 3, the ring could first appear at the start of
  // round 4. A ring carried or lying on a tile holds back a second one.
  if (round_number_ <= GameConfig::RING_APPEARS_AFTER_ROUND || ring_in_play()) return;
  const std::vector<HexCoord> sites = free_plain_tiles();
  if (sites.empty()) return;
  const std::size_t pick = rng_.pick_index(sites.size());
  const HexCoord site = sites[pick];
  board_.get_tile(site)->ability = TileAbility::RING;
  log("A ring has appeared somewhere on the board");
  ring_changed.emit(nullptr, site);
}

std::string GameState::why_not_discard_ring(const Character& character) const {
  if (finished_) return MATCH_OVER;
  if (!is_own_(character)) return NOT_IN_MATCH;
  if (!character.has_ring()) return "Not carrying the ring";
  if (free_plain_tiles().empty()) return NO_RING_SITE;
  return {};
}

bool GameState::discard_ring(const Character& who) {
  if (const std::string reason = why_not_discard_ring(who); !reason.empty()) {
    if (reason == NO_RING_SITE) Log::warn("No free tile for the ring; discard refused");
    return false;
  }
  Character* own = own_(who);
  if (own == nullptr) return false;
  Character& character = *own;
  if (!character.has_ring() || finished_) return false;
  const std::vector<HexCoord> sites = free_plain_tiles();
  if (sites.empty()) {
    Log::warn("No free tile for the ring; discard refused");
    return false;
  }
  const std::size_t pick = rng_.pick_index(sites.size());
  const HexCoord site = sites[pick];
  // Taken from everybody before the tile gets it, so the ring is in one place when ring_changed
  // goes out.
  for (auto& other : characters_) other.lose_ring();
  board_.get_tile(site)->ability = TileAbility::RING;
  log("The ring is cast aside and turns up elsewhere");
  ring_changed.emit(nullptr, site);
  return true;
}

// On a tie the tile met first in the board's order wins. Abilities are not looked at, and NOWHERE
// comes back when each tile is taken or excluded.
HexCoord GameState::nearest_free_tile(HexCoord from, const std::set<HexCoord>& excluded) const {
  HexCoord best = NOWHERE;
  int best_distance = 0;
  for (const auto& tile : board_.tiles()) {
    if (tile.is_occupied() || excluded.count(tile.coord)) continue;
    const int distance = Hex::distance(tile.coord, from);
    if (best == NOWHERE || distance < best_distance) {
      best = tile.coord;
      best_distance = distance;
    }
  }
  return best;
}

void GameState::collapse_if_due() {
  if (!Collapse::is_due(round_number_, board_)) return;
  const std::set<HexCoord> doomed = Collapse::next_ring(board_);
  if (doomed.empty()) return;
  // Everybody on the falling ring steps inward before the tiles go, so that at every
  // event each living character still stands on a tile of the board.
  std::vector<Character*> driven_back;
  for (auto& character : characters_) {
    if (!character.is_alive() || !doomed.count(character.coord())) continue;
    // The falling ring is excluded, or the nearest free tile might be one about to go. place()
    // marks each refuge at once, so the next character cannot be sent to the same one.
    const HexCoord refuge = nearest_free_tile(character.coord(), doomed);
    if (refuge == NOWHERE || !place(character, refuge)) continue;
    log(format("%s is driven back from the edge", name_of(character)));
    driven_back.push_back(&character);
  }
  // Has to remove the very tiles next_ring() named, since the refuges were chosen around those.
  const std::vector<HexCoord> removed = board_.remove_outer_ring();
  // Fights wait until everybody has stepped in and the tiles are gone, so ranges are measured
  // between final places. Once one check opens an engagement or a fight, the later ones do nothing
  // while it lasts.
  for (Character* character : driven_back) forced_combat_check(*character);
  log("The edge of the world falls away");
  board_collapsed.emit(removed);
}

// Clears the mark only when it is this character's own, so a second call, as from eliminate()
// after a fatal fight, cannot unseat somebody who has moved in since.
void GameState::vacate(Character& character) {
  HexTile* tile = board_.get_tile(character.coord());
  if (tile != nullptr && tile->occupant == character.player_index()) tile->occupant = HexTile::NO_OCCUPANT;
}

void GameState::eliminate(Character& character) {
  character.eliminate();
  vacate(character);
  // A gold mine opens where the character fell, unless the tile has an ability already.
  if (HexTile* tile = board_.get_tile(character.coord()); tile != nullptr && !tile->has_ability()) {
    tile->ability = TileAbility::GOLD_MINE;
  }
  // With a sister alive the hand is kept, because try_revival() looks for redrum in it through the
  // fallen one.
  if (character.living_partner() == nullptr) character.drop_hand();
  character_eliminated.emit(character);
  log(format("%s is out of the game", name_of(character)));
  // Comes after the event and the log line, so listeners hear of a fall first and of a return
  // second.
  try_revival(character);
}

// Needs a living sister and redrum in the hand. A free tile next to the sister is preferred, then
// the nearest free one anywhere. The place is found before the card is spent, so a full board
// costs nothing.
void GameState::try_revival(Character& fallen) {
  Character* sister = fallen.living_partner();
  if (sister == nullptr || !fallen.has_powerup("redrum")) return;
  HexCoord site = NOWHERE;
  for (const HexCoord next : board_.neighbors_in_bounds(sister->coord())) {
    if (!board_.get_tile(next)->is_occupied()) {
      site = next;
      break;
    }
  }
  if (site == NOWHERE) site = nearest_free_tile(sister->coord(), {});
  if (site == NOWHERE) return;

  fallen.play_powerup("redrum");
  fallen.mark_spent("redrum");
  fallen.retire_card("redrum");
  fallen.revive();
  place(fallen, site);
  log(format("REDRUM — %s rises again beside her sister", name_of(fallen)));
  board_powerup_played.emit(fallen, "redrum");
}

// Ends the match in one of two ways. If the player took part and has fallen with no living sister,
// it ends at once without a winner, however many computer characters are left; otherwise it ends
// when at most one side remains. finished_ is set before the rewards and events, so a further call
// returns true at once and nothing is banked or announced twice.
bool GameState::check_end_of_match() {
  if (finished_) return true;
  if (player_took_part_) {
    for (auto& character : characters_) {
      if (character.is_ai() || character.is_alive() || character.living_partner() != nullptr) continue;
      finished_ = true;
      winner_ = nullptr;
      engagement_.reset();
      rewards_->keep_as_one([&] {
        bank_player_credits();
        log(format("%s is out — the match ends here", name_of(character)));
        for (auto& each : characters_) rewards_->match_ended(each);
      });
      player_defeated.emit(character);
      return true;
    }
  }
  const std::vector<Character*> sides = living_sides_();
  if (sides.size() > 1) return false;
  finished_ = true;
  // With nobody left the match is over without a winner, and match_won is not raised.
  winner_ = sides.empty() ? nullptr : sides.front();
  engagement_.reset();
  // What the match leaves the account is kept whole.
  rewards_->keep_as_one([&] {
    bank_player_credits();
    for (auto& each : characters_) rewards_->match_ended(each);
    if (winner_ != nullptr) {
      log(format("%s is the last one standing", name_of(*winner_)));
      rewards_->match_won(*winner_);
    }
  });
  // Raised after the rewards have been dealt with, so listeners find the account already up to
  // date.
  if (winner_ != nullptr) match_won.emit(*winner_);
  return true;
}

// Banks what the first character steered by the player has found. With nothing found there is no
// event; otherwise credits_banked goes out even when nothing could be saved, with 0 as the second
// number.
void GameState::bank_player_credits() {
  const auto player = std::find_if(characters_.begin(), characters_.end(),
                                   [](const Character& character) { return !character.is_ai(); });
  if (player == characters_.end() || player->credits_found() <= 0) return;
  const int found = player->credits_found();
  const int banked = rewards_->bank_credits(found);
  if (banked > 0) {
    log(format("%d credits banked", banked));
  } else {
    log(format("%d credits found, but not saved — %s", found,
               rewards_->cannot_bank_reason().c_str()));
  }
  credits_banked.emit(found, banked);
}

// Compares seats, coordinates, tile marks and the ring, and describes the first thing that does
// not agree; empty when all do. The first pass goes from the living characters to their tiles, the
// second from the marks back, which finds marks left behind by someone who has moved or fallen.
std::string GameState::broken_invariant() const {
  std::map<HexCoord, int> standing;
  int rings = 0;
  for (std::size_t i = 0; i < characters_.size(); ++i) {
    const Character& c = characters_[i];
    if (c.player_index() != static_cast<int>(i)) {
      return format("%s has player_index %d at list position %d", c.id().c_str(), c.player_index(),
                    static_cast<int>(i));
    }
    // Counted before the dead are skipped, so a ring still with a fallen character counts as one
    // of its places.
    rings += c.has_ring() ? 1 : 0;
    if (!c.is_alive()) continue;
    const HexTile* tile = board_.get_tile(c.coord());
    if (tile == nullptr) {
      return format("%s stands on %s, which is no tile", c.id().c_str(), c.coord().to_string().c_str());
    }
    if (tile->occupant != c.player_index()) {
      return format("%s stands on %s, whose occupant is %d instead of %d", c.id().c_str(),
                    c.coord().to_string().c_str(), tile->occupant, c.player_index());
    }
    if (!standing.emplace(c.coord(), c.player_index()).second) {
      return format("two characters stand on %s", c.coord().to_string().c_str());
    }
  }
  rings += static_cast<int>(board_.tiles_with_ability(TileAbility::RING).size());
  if (rings > 1) return format("the ring is in %d places at once", rings);
  for (const HexTile& tile : board_.tiles()) {
    if (!tile.is_occupied()) continue;
    const auto it = standing.find(tile.coord);
    if (it == standing.end() || it->second != tile.occupant) {
      return format("tile %s names occupant %d, who is not there", tile.coord.to_string().c_str(),
                    tile.occupant);
    }
  }
  return "";
}

}  // namespace quillon
