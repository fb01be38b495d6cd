#pragma once
// One playing piece of a match: its fixed stats from the roster, its state during the
// match, and the rules that concern it alone (movement, crossings, fight allowances,
// hits, credits, powerup cards). Twin sisters share one hand, one deck and one spent
// record: the very same lists. The partner link does not own, so the match keeps
// every character at a stable address once twins are linked.
// Its state changes only through operations named for what happened in the rules.

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/rules/character_spec.hpp"
#include "core/rules/crossings.hpp"
#include "core/rules/game_config.hpp"
#include "core/rules/powerup_ids.hpp"
#include "core/hex/hex_coord.hpp"
#include "core/rules/terrain.hpp"

namespace quillon {

class HexTile;
class Rng;

class Character {
 public:
  using CardList = std::vector<std::string>;
  using SpentRecord = std::map<std::string, bool>;

  // The fixed stats from the roster.
  const CharacterSpec& spec() const { return spec_; }
  const std::string& id() const { return spec_.id; }
  const std::string& display_name() const { return spec_.display_name; }
  const std::string& short_name() const { return spec_.short_name; }
  const std::string& archetype() const { return spec_.archetype; }
  // The signature card as the roster writes it, for showing and logging.
  const std::string& signature() const { return spec_.signature; }
  // The signature card as the rules know it, which the passive rules branch on; nothing
  // for no signature or one the rules do not know.
  std::optional<PowerupId> signature_card() const { return spec_.signature_card; }
  int move_stat() const { return spec_.stats.move; }
  int attack_stat() const { return spec_.stats.attack; }
  int range_stat() const { return spec_.stats.range; }
  int max_shields() const { return spec_.stats.shields; }
  int max_health() const { return spec_.stats.health; }
  const std::vector<Terrain::Kind>& affinities() const { return spec_.affinities; }
  // The special crossings the rules know; the roster's other traversal words are only shown.
  const std::vector<Crossing>& crossings() const { return crossings_; }

  // The state during a match.
  int health() const { return health_; }
  int shields() const { return shields_; }
  HexCoord coord() const { return coord_; }
  // The position in the match's character list; -1 before it takes a seat.
  int player_index() const { return player_index_; }
  bool is_ai() const { return is_ai_; }
  bool eliminated() const { return eliminated_; }
  int held_turns() const { return held_turns_; }
  // The last tiles this character was placed on, oldest first.
  const std::vector<HexCoord>& trail() const { return trail_; }
  // RIVERS was added to the crossings by a ford card and must be taken away again.
  bool forded_this_turn() const { return forded_this_turn_; }
  bool has_ring() const { return has_ring_; }
  bool ever_defeated() const { return ever_defeated_; }
  // Fights won and lost this match.
  int fights_won() const { return fights_won_; }
  int fights_lost() const { return fights_lost_; }
  int credits_found() const { return credits_found_; }
  int combat_win_streak() const { return combat_win_streak_; }
  bool fought_last_round() const { return fought_last_round_; }
  // 0 for a single character and the first sister, 1 for the second.
  int twin_ordinal() const { return twin_ordinal_; }

  Character();
  // Copying one character would either split or silently share the card lists of a twin
  // pair; a whole cast is copied with copy_cast.
  Character& operator=(const Character&) = delete;
  // Moving is for building; a linked twin must stay where it is.
  Character(Character&&) noexcept = default;
  Character& operator=(Character&&) noexcept = default;

  // A copy of a whole cast that shares nothing with it: each character with its own card
  // lists, except that a twin pair shares the copies of its lists as the originals do, and
  // the copied sisters are linked to each other.
  static std::deque<Character> copy_cast(const std::deque<Character>& cast);

  // A new character from one roster entry, reset for a match.
  static Character from_spec(const CharacterSpec& spec);
  // The same from an entry not yet read, as tests and tools write them.
  static Character from_dict(const nlohmann::json& entry);
  void reset_for_match();
  // A copy to weigh up a fight with, away from the match: the same roster entry, the
  // fight's state (health, shields, hand, credits, the ring, who steers it) and the
  // powerup deck, in card lists of its own, with no sister. Its allowances lack a
  // sister's adjacency bonus: whoever needs them asks the original.
  Character stand_in() const;
  // Back to the fight state of `from` (health, shields, hand, credits found, the last
  // fight's mark), so that one stand-in serves many fights weighed up in turn.
  void restore_fight_state(const Character& from);
  nlohmann::json to_dict() const;

  // Who steers it is settled before the match starts, like its seat in the character list.
  void set_steered_by_computer(bool computer) { is_ai_ = computer; }
  void take_seat(int player_index) { player_index_ = player_index; }

  double movement_points() const;
  bool can_cross_walls() const;
  bool can_cross_rivers() const { return true; }
  bool crosses_rivers_free() const;
  bool crosses_rocks_free() const;
  bool has_crossing(Crossing crossing) const;
  bool can_reach(HexCoord target) const;

  // Twins.
  bool is_twin() const { return partner_was_set_; }
  std::string roster_name() const;
  Character* twin_partner() { return twin_partner_; }
  const Character* twin_partner() const { return twin_partner_; }
  // The sister if she is set and alive.
  Character* living_partner();
  const Character* living_partner() const;
  int twin_adjacency_bonus() const;
  // Links the two both ways and makes this character the second sister, using the first
  // one's hand, deck and spent record.
  void become_twin_of(Character& first_sister);

  // Fights.
  GameConfig::Allowance attack_allowance() const;
  // What it attacks with once it has handed the ring over (the same when it has none).
  GameConfig::Allowance attack_allowance_without_ring() const;
  GameConfig::Allowance defense_allowance(int bonus_draws) const;
  bool is_dug_in_on(const HexTile* tile) const;

  // Damage. True when this hit took the character out.
  bool take_hit();
  bool restore_shield();
  bool is_alive() const { return !eliminated_ && health_ > 0; }
  // Out of the match: fallen in a fight, burnt, or lost in the collapse.
  void eliminate() { eliminated_ = true; }
  // Back on its feet after a fall: full health, no shields, no longer held.
  void revive();
  // One more fight lost this match.
  void record_defeat() {
    ever_defeated_ = true;
    ++fights_lost_;
  }
  void record_victory() { ++fights_won_; }
  // Took part in a fight since its last turn began.
  void record_fight() { fought_last_round_ = true; }
  void forget_last_fight() { fought_last_round_ = false; }

  // Credits. Each returns the whole credits moved into credits_found.
  int add_credits(double amount);
  int win_combat();
  void lose_combat() { combat_win_streak_ = 0; }
  double credit_fraction() const { return credit_fraction_; }
  // Whole credits picked up or taken from another character; the fraction stays as it is.
  void find_credits(int amount) { credits_found_ += amount; }
  void lose_credits(int amount) { credits_found_ -= amount; }

  // The ring.
  void take_ring() { has_ring_ = true; }
  void lose_ring() { has_ring_ = false; }

  // Movement.
  // Stands on the tile now; the match keeps the board's mark and the trail.
  void place_at(HexCoord tile) { coord_ = tile; }
  // Caught by quicksand: the next turns pass without moving.
  void hold_for(int turns) { held_turns_ += turns; }
  // One held turn has passed.
  void sit_out_turn() { held_turns_ -= 1; }
  // A ford card lets it cross rivers free until its next turn begins.
  void ford_rivers();
  // Takes back the crossing a ford card gave, if one did.
  void end_ford();

  // Powerups.
  const CardList& hand() const { return *hand_; }
  const CardList& powerup_deck() const { return *powerup_deck_; }
  const SpentRecord& spent() const { return *spent_; }
  bool shares_cards_with(const Character& other) const { return hand_ == other.hand_; }

  // "" when the deck is empty or the hand is full.
  std::string draw_powerup(Rng& rng);
  // The removed cards, last card first.
  CardList discard_to_hand_limit();
  bool has_powerup(const std::string& card_id) const;
  // Removes the first copy; played cards leave the match.
  bool play_powerup(const std::string& card_id);
  // The hand a fight or a pictured moment starts from, instead of the cards drawn.
  void start_with_hand(CardList cards) { *hand_ = std::move(cards); }
  void receive_card(std::string card_id) { hand_->push_back(std::move(card_id)); }
  // The card at that position of the hand, taken away from it (by another's powerup).
  std::string lose_card_at(std::size_t position);
  // Every card of the hand leaves with a character who is out and has no sister to keep it.
  void drop_hand() { hand_->clear(); }
  void add_to_deck(std::string card_id) { powerup_deck_->push_back(std::move(card_id)); }
  // A once-a-match card was used; it may not be used again.
  void mark_spent(const std::string& card_id) { (*spent_)[card_id] = true; }
  // Every copy leaves the hand and the deck for the rest of the match.
  void retire_card(const std::string& card_id);

  // Records a placement in the trail, dropping the oldest beyond its length.
  void remember_placement(HexCoord tile);

 private:
  // Arranges positions for tests.
  friend class MatchSetup;

  // Member by member, the lists and the partner link still the original's: copy_cast mends them.
  Character(const Character&) = default;

  // The roster entry it was built from: names, signature, stats and affinities.
  CharacterSpec spec_;
  // Starts as the entry's; a ford card adds rivers for a turn.
  std::vector<Crossing> crossings_;

  int health_ = 0;
  int shields_ = 0;
  HexCoord coord_;
  int player_index_ = -1;
  bool is_ai_ = false;
  bool eliminated_ = false;
  int held_turns_ = 0;
  // The last tiles this character was placed on, oldest first.
  std::vector<HexCoord> trail_;
  bool forded_this_turn_ = false;
  bool has_ring_ = false;
  bool ever_defeated_ = false;
  int fights_won_ = 0;
  int fights_lost_ = 0;
  int credits_found_ = 0;
  int combat_win_streak_ = 0;
  bool fought_last_round_ = false;
  int twin_ordinal_ = 0;
  double credit_fraction_ = 0.0;
  std::shared_ptr<CardList> hand_;
  std::shared_ptr<CardList> powerup_deck_;
  std::shared_ptr<SpentRecord> spent_;
  Character* twin_partner_ = nullptr;
  bool partner_was_set_ = false;
};

}  // namespace quillon
