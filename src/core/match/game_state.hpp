#pragma once
// The match engine: one object per match that owns the board, its generator, the
// characters and the fight in progress, runs turns and rounds, applies every board
// rule and reports what happens through its events, raised synchronously inside the
// operation that causes them. Characters keep stable addresses for the whole match
// (twins link to each other), so the list is never reshuffled while a match runs.
// Screens and the computer player read the state through const accessors and change
// it only through the operations here.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/rules/board.hpp"
#include "core/rules/board_generator.hpp"
#include "core/rules/character.hpp"
#include "core/hex/hex_coord.hpp"
#include "core/hex/reach_map.hpp"
#include "core/base/rng.hpp"
#include "core/rules/roster.hpp"
#include "core/base/signal.hpp"
#include "core/match/blazes.hpp"
#include "core/match/engagement.hpp"
#include "core/match/match_rewards.hpp"
#include "core/match/respawns.hpp"

namespace quillon {

class Combat;
class EngagementChooser;
class FightChooser;

class GameState {
 public:
  // One seat of a match: a roster identifier and whether the computer steers it.
  struct Selection {
    std::string id;
    bool is_ai = true;
    // Reads {"id": ..., "is_ai": ...}; "is_ai" defaults to true.
    static Selection from_dict(const nlohmann::json& entry);
  };

  static constexpr HexCoord NOWHERE = quillon::NOWHERE;

  // A match given no rewards keeps nothing (NoRewards). The rewards must outlive it.
  GameState();
  explicit GameState(MatchRewards& rewards);
  ~GameState();
  GameState(const GameState&) = delete;
  GameState& operator=(const GameState&) = delete;


  // The match as the screens and the computer player read it. Only the engine writes it.
  const Board& board() const { return board_; }
  const BoardGenerator& generator() const { return generator_; }
  // A character's player_index is its position here.
  const std::deque<Character>& characters() const { return characters_; }
  // The turn slot whose turn it is (for a twin pair, the slot of the pair).
  int current_index() const { return current_index_; }
  int round_number() const { return round_number_; }
  bool finished() const { return finished_; }
  // The last one standing; none when the player fell or nobody is left.
  const Character* winner() const { return winner_; }
  double movement_left() const { return movement_left_; }
  bool moved_this_turn() const { return moved_this_turn_; }
  // The fight created by an engagement and not yet resolved. The fight is its own API: the
  // combat screen plays the player's side of it through this.
  Combat* pending_combat() { return pending_combat_.get(); }
  const Combat* pending_combat() const { return pending_combat_.get(); }

  // Setup and turns.
  // False, with the error logged, when the roster cannot be loaded, there are fewer than
  // two selections or one names an unknown character; nothing starts then.
  bool start_match(const std::vector<Selection>& selections, std::uint64_t seed_value = 0);
  bool load_roster(const std::string& path = Roster::DEFAULT_PATH);
  // Plays from a roster already in memory (a designer's edited copy, or one loaded once
  // for a run of many matches) instead of reading the file.
  void use_roster(const Roster& roster) { roster_ = roster; }
  std::vector<std::string> available_character_ids() const;
  // Null for a card the catalogue does not describe.
  const PowerupSpec* powerup_info(const std::string& card_id) const;
  const Roster& roster() const { return roster_; }
  std::uint64_t seed() const { return seed_; }
  // The match's own generator, to read where it stands (a digest of the match takes it in).
  const Rng& rng() const { return rng_; }
  // Before start_match; the rewards must outlive the match.
  void set_rewards(MatchRewards& rewards) { rewards_ = &rewards; }
  // Decides every fight choice of a computer-steered side, and plays out the fights that
  // resolve_pending_combat is asked to finish. Set before start_match; must outlive the
  // match. Without one, computer sides wait for their choices like the player's.
  void set_computer_chooser(FightChooser& chooser) { computer_chooser_ = &chooser; }
  // Answers the engagement's questions (refuse? give up the ring?) for computer-steered
  // characters. Set before start_match; must outlive the match. Without one, they are
  // asked through the events, like the player.
  void set_engagement_chooser(EngagementChooser& chooser) { engagement_chooser_ = &chooser; }

  // None before a match starts.
  const Character* active_character() const;
  const Character* twin_ready_to_switch() const;
  bool switch_twin();
  // Each why_not_* is the reason its operation would be refused now, as a sentence to show
  // on the control; empty when it is allowed. The operation asks it first.
  std::string why_not_switch_twin() const;
  std::vector<const Character*> living_characters() const;
  // A twin pair counts once, by its first living sister.
  std::vector<const Character*> living_sides() const;
  bool must_still_move() const;
  // True when the turn was ended; false when the match is over or a move is still owed.
  bool end_turn();
  std::string why_not_end_turn() const;
  // Called by start_match and by the advance to the next slot.
  void begin_turn();

  // Movement.
  // Every tile the active character can reach this turn with its cheapest cost, its own
  // tile at 0; empty when the match is over or no movement is left.
  ReachMap legal_moves() const;
  // Walks to target, along via when that is a usable route (it must start at the mover,
  // end at target and be affordable); true when the walk took place, even cut short.
  bool move_active_to(HexCoord target, const std::vector<HexCoord>& via = {});
  std::string why_not_move_to(HexCoord target) const;

  // Board powerups. The card is spent only when its effect takes place. The id is taken
  // by value, as it may name an element of the hand that playing it removes. The
  // operations a player asks for take the character as the screens and the computer see
  // it and act on the match's own one, found by its player_index.
  bool play_movement_powerup(const Character& character, std::string card_id);
  // A puppet master whose mark is drawn at random may still find nothing to take when
  // the draw falls on a sister holding only the card being spent.
  std::string why_not_play_movement_powerup(const Character& character,
                                            const std::string& card_id) const;
  bool play_engage(const Character& character, HexCoord target);
  // Throws a card of the hand away unplayed; false when the hand holds no such card.
  bool discard_powerup(const Character& character, const std::string& card_id);
  std::string why_not_engage_to(const Character& character, HexCoord target) const;
  // Why engage cannot be played to any tile now: the match, the hand, or nowhere to land.
  std::string why_not_engage(const Character& character) const;
  bool can_engage_to(const Character& character, HexCoord target) const;
  const Character* richest_rival(const Character& character) const;
  bool can_puppet_master(const Character& character) const;
  // In the order first lit.
  std::vector<HexCoord> burning_tiles() const;
  bool is_burning(HexCoord coord) const;

  // Engagements. Each answer is taken only for the engagement that asked for it.
  void resolve_refusal_choice(bool use);
  void resolve_ring_choice(bool give_up);
  // True while an engagement waits for the player's answer.
  bool engagement_waiting() const { return engagement_.has_value(); }
  bool pending_combat_needs_player() const;
  // A sanctuary stands on the tile and still keeps fights away: nobody standing there
  // attacks or is attacked. The collapse ends that.
  bool shelters(HexCoord coord) const;
  // Finishes the pending fight (auto plays out whatever is left) and applies its outcome.
  void resolve_pending_combat(bool auto_play = true);

  // The ring.
  bool ring_in_play() const;
  const Character* ring_holder() const;
  // The player casts the ring aside; false when the character does not hold it, the
  // match is over, or there is no free tile for it.
  bool discard_ring(const Character& character);

  // The match's own consistency, checked by the simulator after every turn and by the
  // tests after every event: each character's player_index is its list position; every
  // living character stands on an existing tile that names it, no two on one tile; no
  // tile names an occupant not standing there alive; the ring is in one place at most.
  // The first rule broken, or "" when all hold.
  std::string broken_invariant() const;
  std::string why_not_discard_ring(const Character& character) const;

  // Events, in the order raised.
  Signal<const Character&> turn_began;
  Signal<const Character&> turn_ended;
  Signal<const Character&, HexCoord, HexCoord> character_moved;  // character, from, to
  Signal<const Character&, const std::string&, HexCoord> ability_triggered;
  Signal<const Character&, const std::string&> powerup_drawn;  // "" when nothing was drawn
  Signal<Combat&> combat_started;
  Signal<Combat&> combat_finished;
  Signal<const Character&> character_eliminated;
  Signal<const Character&> match_won;
  Signal<const Character&> player_defeated;
  Signal<HexCoord> gold_mine_closed;
  Signal<HexCoord> gold_mine_opened;
  Signal<const Character&, int, HexCoord> loot_collected;  // character, amount, tile
  Signal<HexCoord> loot_appeared;
  Signal<int, int> credits_banked;  // found, banked
  Signal<const std::vector<HexCoord>&> board_collapsed;
  Signal<const Character&, const Character&, HexCoord, HexCoord> magnet_pulled;  // puller, victim, from, to
  Signal<const std::vector<HexCoord>&> blaze_changed;  // every burning tile
  Signal<const Character&, HexCoord, bool> blaze_burned;     // walker, tile, was fatal
  Signal<const Character&> active_twin_changed;
  Signal<const Character&, const std::string&> board_powerup_played;
  Signal<const Character*, HexCoord> ring_changed;  // holder or none, tile
  Signal<const std::string&> log_message;
  Signal<const Character&, const Character&> refusal_choice_required;  // defender, attacker
  Signal<const Character&, const Character&> ring_choice_required;     // holder, opponent
  // Before its first step; it may still end without a fight.
  Signal<const Character&, const Character&> engagement_started;       // attacker, defender

 private:
  // Arranges positions for tests.
  friend class MatchSetup;
  // Stages a moment of a match for the showcases.
  friend class MatchScenario;
  // Walks a route on a rehearsal copy to tell what it would do.
  friend class RoutePreview;

  // A copy to rehearse on: the same position and generators, characters of its own, the
  // fight in progress stood in by a fresh one between the same two, no rewards, choosers or
  // listeners, and a log that reaches only its own listeners. The match is never touched.
  struct Rehearsal {};
  GameState(const GameState& original, Rehearsal);

  Board board_;
  BoardGenerator generator_;
  std::deque<Character> characters_;
  int current_index_ = 0;
  int round_number_ = 1;
  bool finished_ = false;
  Character* winner_ = nullptr;
  double movement_left_ = 0.0;
  bool moved_this_turn_ = false;
  std::unique_ptr<Combat> pending_combat_;

  // Every line of the match log goes through here.
  void log(const std::string& text);
  Character* active_character_();
  bool is_own_(const Character& character) const;
  Character* own_(const Character& character);
  std::vector<Character*> living_sides_();
  Character* richest_rival_(const Character& character);
  Character* character_at(HexCoord coord);
  const Character* character_at(HexCoord coord) const;
  bool is_turn_slot(int index) const;
  void advance();
  void run_round_start();

  bool place(Character& character, HexCoord destination);
  // True when the ability ends the walk.
  bool resolve_ability(Character& character, int direction, bool landing);
  void shove(Character& character, int direction);
  void teleport(Character& character);
  void magnet_pull(Character& puller, HexCoord magnet);
  bool burn(Character& walker, HexCoord coord);
  void reopen_gold_mines();
  void bring_back_loot();
  void put_out_blazes();
  std::vector<Character*> puppet_marks(const Character& character) const;

  void forced_combat_check(Character& character);
  void start_engagement(Character& attacker, Character& defender);
  void run_engagement();
  bool play_refusal(Character& defender, const Character& attacker);

  void take_ring(Character& taker);
  std::vector<HexCoord> free_plain_tiles() const;
  std::string why_not_move_to_(HexCoord target, const ReachMap& moves) const;
  // What stands in the way of engaging whatever the target: the match and the hand.
  std::string why_not_engage_card_(const Character& character) const;
  void place_ring_if_due();
  void collapse_if_due();
  HexCoord nearest_free_tile(HexCoord from, const std::set<HexCoord>& excluded) const;
  // A character who is out no longer marks its tile, even before the elimination runs.
  void vacate(Character& character);
  void eliminate(Character& character);
  void try_revival(Character& fallen);
  // True when the match is over (now or already).
  bool check_end_of_match();
  void bank_player_credits();
  // The seed of the next fight: fixed by the match seed, yet different for every fight.
  std::uint64_t next_fight_seed();

  MatchRewards* rewards_;
  FightChooser* computer_chooser_ = nullptr;
  EngagementChooser* engagement_chooser_ = nullptr;
  Roster roster_;
  Rng rng_;
  std::uint64_t seed_ = 0;
  std::uint64_t fights_started_ = 0;
  bool player_took_part_ = false;
  Respawns gold_mine_returns_;
  Respawns loot_returns_;
  Character* active_twin_ = nullptr;
  // Movement kept for the twin who is not moving, by player_index.
  std::map<int, double> twin_reserve_;
  Blazes blazes_;
  std::optional<Engagement> engagement_;
  // The last resolved fight, kept so that combat_finished listeners may hold on to it
  // until the next fight is resolved.
  std::unique_ptr<Combat> finished_combat_;
  bool rehearsal_ = false;
};

}  // namespace quillon
