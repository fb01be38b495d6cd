#pragma once
// One playing piece of a match: its fixed stats from the roster, its state during the
// match, and the rules that concern it alone (movement, crossings, fight allowances,
// hits, credits, powerup cards). Twin sisters share one hand, one deck and one spent
// record: the very same lists. The partner link does not own, so the match keeps
// every character at a stable address once twins are linked.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/rules/character_spec.hpp"
#include "core/rules/crossings.hpp"
#include "core/rules/game_config.hpp"
#include "core/hex/hex_coord.hpp"
#include "core/rules/terrain.hpp"

namespace quillon {

class HexTile;
class Rng;

class Character {
 public:
  using CardList = std::vector<std::string>;
  using SpentRecord = std::map<std::string, bool>;

  std::string id;
  std::string display_name;
  std::string short_name;
  std::string archetype;
  // The signature card; some signatures also switch on a passive rule.
  std::string signature;
  int move_stat = 3;
  int attack_stat = 3;
  int range_stat = 1;
  int max_shields = 2;
  int max_health = 4;
  std::vector<Terrain::Kind> affinities;
  // The special crossings the rules know; the roster's other traversal words are only shown.
  std::vector<Crossing> crossings;

  int health = 0;
  int shields = 0;
  HexCoord coord;
  int player_index = -1;
  bool is_ai = false;
  bool eliminated = false;
  int held_turns = 0;
  // The last tiles this character was placed on, oldest first.
  std::vector<HexCoord> trail;
  // RIVERS was added to the crossings by a ford card and must be taken away again.
  bool forded_this_turn = false;
  bool has_ring = false;
  bool ever_defeated = false;
  int credits_found = 0;
  int combat_win_streak = 0;
  bool fought_last_round = false;
  int twin_ordinal = 0;

  Character();
  // Copying would either split or silently share the card lists of a twin pair.
  Character(const Character&) = delete;
  Character& operator=(const Character&) = delete;
  // Moving is for building; a linked twin must stay where it is.
  Character(Character&&) noexcept = default;
  Character& operator=(Character&&) noexcept = default;

  // A new character from one roster entry, reset for a match.
  static Character from_spec(const CharacterSpec& spec);
  // The same from an entry not yet read, as tests and tools write them.
  static Character from_dict(const nlohmann::json& entry);
  void reset_for_match();
  nlohmann::json to_dict() const;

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
  Character* twin_partner() const { return twin_partner_; }
  // The sister if she is set and alive.
  Character* living_partner() const;
  int twin_adjacency_bonus() const;
  // Links the two both ways and makes this character use the partner's hand, deck and spent record.
  void become_twin_of(Character& first_sister);

  // Fights.
  GameConfig::Allowance attack_allowance() const;
  GameConfig::Allowance defense_allowance(int bonus_draws) const;
  bool is_dug_in_on(const HexTile* tile) const;

  // Damage. True when this hit took the character out.
  bool take_hit();
  bool restore_shield();
  bool is_alive() const { return !eliminated && health > 0; }

  // Credits. Each returns the whole credits moved into credits_found.
  int add_credits(double amount);
  int win_combat();
  void lose_combat() { combat_win_streak = 0; }
  double credit_fraction() const { return _credit_fraction; }

  // Powerups.
  CardList& hand() { return *hand_; }
  const CardList& hand() const { return *hand_; }
  CardList& powerup_deck() { return *powerup_deck_; }
  const CardList& powerup_deck() const { return *powerup_deck_; }
  SpentRecord& spent() { return *spent_; }
  const SpentRecord& spent() const { return *spent_; }
  bool shares_cards_with(const Character& other) const { return hand_ == other.hand_; }

  // "" when the deck is empty or the hand is full.
  std::string draw_powerup(Rng& rng);
  // The removed cards, last card first.
  CardList discard_to_hand_limit();
  bool has_powerup(const std::string& card_id) const;
  // Removes the first copy; played cards leave the match.
  bool play_powerup(const std::string& card_id);

  // Records a placement in the trail, dropping the oldest beyond its length.
  void remember_placement(HexCoord tile);

 private:
  double _credit_fraction = 0.0;
  std::shared_ptr<CardList> hand_;
  std::shared_ptr<CardList> powerup_deck_;
  std::shared_ptr<SpentRecord> spent_;
  Character* twin_partner_ = nullptr;
  bool partner_was_set_ = false;
};

}  // namespace quillon
