#include "core/rules/character.hpp"

#include <algorithm>
#include <cmath>

#include "core/hex/hex.hpp"
#include "core/rules/hex_tile.hpp"
#include "core/base/rng.hpp"

namespace quillon {

Character::Character()
    : hand_(std::make_shared<CardList>()),
      powerup_deck_(std::make_shared<CardList>()),
      spent_(std::make_shared<SpentRecord>()) {}

Character Character::from_spec(const CharacterSpec& spec) {
  Character character;
  character.id = spec.id;
  character.display_name = spec.display_name;
  character.short_name = spec.short_name;
  character.archetype = spec.archetype;
  character.signature = spec.signature;
  character.move_stat = spec.stats.move;
  character.attack_stat = spec.stats.attack;
  character.range_stat = spec.stats.range;
  character.max_shields = spec.stats.shields;
  character.max_health = spec.stats.health;
  character.affinities = spec.affinities;
  character.crossings = spec.crossings;
  character.powerup_deck() = spec.deck;
  character.reset_for_match();
  return character;
}

Character Character::from_dict(const nlohmann::json& entry) {
  return from_spec(CharacterSpec::from_entry(entry));
}

void Character::reset_for_match() {
  health = max_health;
  shields = max_shields;
  held_turns = 0;
  eliminated = false;
  fought_last_round = false;
  credits_found = 0;
  combat_win_streak = 0;
  has_ring = false;
  ever_defeated = false;
  _credit_fraction = 0.0;
  hand().clear();
  spent().clear();
}

nlohmann::json Character::to_dict() const {
  return {
      {"id", id},
      {"name", display_name},
      {"health", health},
      {"shields", shields},
      {"coord", {{"q", coord.q}, {"r", coord.r}}},
      {"hand", hand()},
      {"eliminated", eliminated},
  };
}

double Character::movement_points() const {
  return GameConfig::MOVE_BASE + move_stat * GameConfig::MOVE_PER_POINT;
}

bool Character::has_crossing(Crossing crossing) const {
  return std::find(crossings.begin(), crossings.end(), crossing) != crossings.end();
}

bool Character::can_cross_walls() const { return has_crossing(Crossing::WALLS); }
bool Character::crosses_rivers_free() const { return has_crossing(Crossing::RIVERS); }
bool Character::crosses_rocks_free() const { return has_crossing(Crossing::ROCKS); }

bool Character::can_reach(HexCoord target) const { return Hex::distance(coord, target) <= range_stat; }

std::string Character::roster_name() const {
  if (!is_twin()) return short_name;
  return short_name + (twin_ordinal == 0 ? " I" : " II");
}

Character* Character::living_partner() const {
  return twin_partner_ != nullptr && twin_partner_->is_alive() ? twin_partner_ : nullptr;
}

int Character::twin_adjacency_bonus() const {
  const Character* sister = living_partner();
  return sister != nullptr && Hex::distance(coord, sister->coord) == 1
             ? GameConfig::TWIN_ADJACENCY_BONUS
             : 0;
}

void Character::become_twin_of(Character& first_sister) {
  hand_ = first_sister.hand_;
  powerup_deck_ = first_sister.powerup_deck_;
  spent_ = first_sister.spent_;
  twin_partner_ = &first_sister;
  partner_was_set_ = true;
  first_sister.twin_partner_ = this;
  first_sister.partner_was_set_ = true;
}

GameConfig::Allowance Character::attack_allowance() const {
  if (has_ring) return GameConfig::allowance_for(GameConfig::RING_HOLDER_ATTACK);
  return GameConfig::allowance_for(attack_stat + twin_adjacency_bonus());
}

GameConfig::Allowance Character::defense_allowance(int bonus_draws) const {
  auto allowance = GameConfig::allowance_for(attack_stat + twin_adjacency_bonus());
  allowance.draws += bonus_draws;
  return allowance;
}

bool Character::is_dug_in_on(const HexTile* tile) const {
  return signature == "right_of_refusal" && tile != nullptr && tile->has_defensive_edge();
}

bool Character::take_hit() {
  if (shields > 0) {
    --shields;
    return false;
  }
  health -= GameConfig::COMBAT_DAMAGE;
  if (health <= 0) {
    health = 0;
    eliminated = true;
  }
  return eliminated;
}

bool Character::restore_shield() {
  if (shields >= max_shields) return false;
  ++shields;
  return true;
}

int Character::add_credits(double amount) {
  _credit_fraction += amount;
  if (_credit_fraction < 1.0) return 0;
  const int whole = static_cast<int>(std::floor(_credit_fraction));
  _credit_fraction -= whole;
  credits_found += whole;
  return whole;
}

int Character::win_combat() {
  ++combat_win_streak;
  return add_credits(GameConfig::combat_win_credits_for_streak(combat_win_streak));
}

std::string Character::draw_powerup(Rng& rng) {
  auto& deck = powerup_deck();
  if (deck.empty() || static_cast<int>(hand().size()) >= GameConfig::POWERUP_HAND_LIMIT) return "";
  const auto position = rng.pick_index(deck.size());
  std::string card = deck[position];
  deck.erase(deck.begin() + static_cast<std::ptrdiff_t>(position));
  hand().push_back(card);
  return card;
}

Character::CardList Character::discard_to_hand_limit() {
  CardList removed;
  auto& cards = hand();
  while (static_cast<int>(cards.size()) > GameConfig::POWERUP_HAND_LIMIT) {
    removed.push_back(cards.back());
    cards.pop_back();
  }
  return removed;
}

bool Character::has_powerup(const std::string& card_id) const {
  return std::find(hand().begin(), hand().end(), card_id) != hand().end();
}

bool Character::play_powerup(const std::string& card_id) {
  auto& cards = hand();
  const auto it = std::find(cards.begin(), cards.end(), card_id);
  if (it == cards.end()) return false;
  cards.erase(it);
  return true;
}

void Character::remember_placement(HexCoord tile) {
  trail.push_back(tile);
  const auto limit = static_cast<std::size_t>(GameConfig::TRAILBLAZER_TRAIL_LENGTH);
  if (trail.size() > limit) trail.erase(trail.begin(), trail.end() - static_cast<std::ptrdiff_t>(limit));
}

}  // namespace quillon
