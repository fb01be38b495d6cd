/*
 * Turns a roster entry into a playing piece and applies the rules that change or question that one
 * piece. Hand, deck and spent record sit behind shared pointers, so a change made through one twin
 * is at once seen by the other; health, shields, credits and position belong to each piece alone.
 * Building fills the deck first and then resets the match state from the stats. Twins are linked
 * afterwards, and copying a cast has to rebuild both the sharing and the links.
 */
#include "core/rules/character.hpp"

#include <algorithm>
#include <cmath>

#include "core/hex/hex.hpp"
#include "core/rules/hex_tile.hpp"
#include "core/base/rng.hpp"

namespace quillon {

// Allocates all three lists at once, because the other methods dereference these pointers without
// a null check.
Character::Character()
    : hand_(std::make_shared<CardList>()),
      powerup_deck_(std::make_shared<CardList>()),
      spent_(std::make_shared<SpentRecord>()) {}

// Works in two passes: the first copies the members, the second replaces the list pointers and
// partner links, which still lead into the original cast. All copies must exist before the second
// pass, since a partner may stand later in the cast.
std::deque<Character> Character::copy_cast(const std::deque<Character>& cast) {
  std::deque<Character> copy;
  for (const Character& original : cast) copy.push_back(Character(original));
  const auto position_of = [&cast](const Character* character) -> std::size_t {
    for (std::size_t i = 0; i < cast.size(); ++i) {
      if (&cast[i] == character) return i;
    }
    // The size means "not found", which also covers a null partner; the caller turns it into a
    // null link.
    return cast.size();
  };
  for (std::size_t i = 0; i < cast.size(); ++i) {
    Character& made = copy[i];
    // A sister earlier in the cast that shares this one's lists already holds their copies.
    std::size_t first = i;
    for (std::size_t j = 0; j < i; ++j) {
      // Compares the pointers, not the cards, so two separate hands with equal cards stay
      // separate. For sisters at positions 0 and 2, the pass for 2 stops at 0 and takes the lists
      // already made for copy 0.
      if (cast[j].hand_ == cast[i].hand_) {
        first = j;
        break;
      }
    }
    if (first < i) {
      made.hand_ = copy[first].hand_;
      made.powerup_deck_ = copy[first].powerup_deck_;
      made.spent_ = copy[first].spent_;
    } else {
      made.hand_ = std::make_shared<CardList>(*cast[i].hand_);
      made.powerup_deck_ = std::make_shared<CardList>(*cast[i].powerup_deck_);
      made.spent_ = std::make_shared<SpentRecord>(*cast[i].spent_);
    }
    const std::size_t partner = position_of(cast[i].twin_partner_);
    made.twin_partner_ = partner < copy.size() ? &copy[partner] : nullptr;
  }
  return copy;
}

Character Character::from_spec(const CharacterSpec& spec) {
  Character character;
  character.spec_ = spec;
  character.crossings_ = spec.crossings;
  *character.powerup_deck_ = spec.deck;
  // Must follow the assignment of the spec, from which health and shields are read. It leaves the
  // deck alone, so the cards just put there remain.
  character.reset_for_match();
  return character;
}

Character Character::stand_in() const {
  Character copy;
  copy.spec_ = spec_;
  copy.crossings_ = crossings_;
  copy.coord_ = coord_;
  copy.player_index_ = player_index_;
  copy.is_ai_ = is_ai_;
  copy.has_ring_ = has_ring_;
  copy.twin_ordinal_ = twin_ordinal_;
  *copy.powerup_deck_ = *powerup_deck_;
  *copy.spent_ = *spent_;
  copy.restore_fight_state(*this);
  return copy;
}

void Character::restore_fight_state(const Character& from) {
  health_ = from.health_;
  shields_ = from.shields_;
  credits_found_ = from.credits_found_;
  fought_last_round_ = from.fought_last_round_;
  // Writes into the existing list instead of swapping the pointer, so a sister sharing that hand
  // gets the same cards.
  if (hand_ != from.hand_) *hand_ = *from.hand_;
}

Character Character::from_dict(const nlohmann::json& entry) {
  return from_spec(CharacterSpec::from_entry(entry));
}

// The deck, the crossings and the twin link stay as they are. Clearing the hand and spent record
// empties them for a linked sister too.
void Character::reset_for_match() {
  health_ = spec_.stats.health;
  shields_ = spec_.stats.shields;
  held_turns_ = 0;
  eliminated_ = false;
  fought_last_round_ = false;
  credits_found_ = 0;
  combat_win_streak_ = 0;
  has_ring_ = false;
  ever_defeated_ = false;
  fights_won_ = 0;
  fights_lost_ = 0;
  credit_fraction_ = 0.0;
  hand_->clear();
  spent_->clear();
}

nlohmann::json Character::to_dict() const {
  return {
      {"id", spec_.id},
      {"name", spec_.display_name},
      {"health", health_},
      {"shields", shields_},
      {"coord", {{"q", coord_.q}, {"r", coord_.r}}},
      {"hand", hand()},
      {"eliminated", eliminated_},
  };
}

double Character::movement_points() const {
  return GameConfig::MOVE_BASE + spec_.stats.move * GameConfig::MOVE_PER_POINT;
}

bool Character::has_crossing(Crossing crossing) const {
  return std::find(crossings_.begin(), crossings_.end(), crossing) != crossings_.end();
}

bool Character::can_cross_walls() const { return has_crossing(Crossing::WALLS); }
bool Character::crosses_rivers_free() const { return has_crossing(Crossing::RIVERS); }
bool Character::crosses_rocks_free() const { return has_crossing(Crossing::ROCKS); }

bool Character::can_reach(HexCoord target) const { return Hex::distance(coord_, target) <= spec_.stats.range; }

std::string Character::roster_name() const {
  if (!is_twin()) return spec_.short_name;
  return spec_.short_name + (twin_ordinal_ == 0 ? " I" : " II");
}

Character* Character::living_partner() {
  return twin_partner_ != nullptr && twin_partner_->is_alive() ? twin_partner_ : nullptr;
}

const Character* Character::living_partner() const {
  return twin_partner_ != nullptr && twin_partner_->is_alive() ? twin_partner_ : nullptr;
}

// The bonus needs a distance of exactly 1: sisters on the same tile get none.
int Character::twin_adjacency_bonus() const {
  const Character* sister = living_partner();
  return sister != nullptr && Hex::distance(coord_, sister->coord_) == 1
             ? GameConfig::TWIN_ADJACENCY_BONUS
             : 0;
}

// This character's earlier hand, deck and spent record are let go, not merged into the first
// sister's.
void Character::become_twin_of(Character& first_sister) {
  hand_ = first_sister.hand_;
  powerup_deck_ = first_sister.powerup_deck_;
  spent_ = first_sister.spent_;
  twin_ordinal_ = 1;
  twin_partner_ = &first_sister;
  partner_was_set_ = true;
  first_sister.twin_partner_ = this;
  first_sister.partner_was_set_ = true;
}

GameConfig::Allowance Character::attack_allowance() const {
  // The ring's value replaces both the attack stat and the twin bonus; nothing is added to it.
  if (has_ring_) return GameConfig::allowance_for(GameConfig::RING_HOLDER_ATTACK);
  return attack_allowance_without_ring();
}

GameConfig::Allowance Character::attack_allowance_without_ring() const {
  return GameConfig::allowance_for(spec_.stats.attack + twin_adjacency_bonus());
}

// Starts from the attack stat and ignores the ring. The bonus raises only the draws, after the
// allowance has been looked up.
GameConfig::Allowance Character::defense_allowance(int bonus_draws) const {
  auto allowance = GameConfig::allowance_for(spec_.stats.attack + twin_adjacency_bonus());
  allowance.draws += bonus_draws;
  return allowance;
}

bool Character::is_dug_in_on(const HexTile* tile) const {
  return spec_.signature_card == PowerupId::RIGHT_OF_REFUSAL && tile != nullptr && tile->has_defensive_edge();
}

bool Character::take_hit() {
  // One shield absorbs a whole hit, whatever the combat damage is, and health stays untouched.
  if (shields_ > 0) {
    --shields_;
    return false;
  }
  health_ -= GameConfig::COMBAT_DAMAGE;
  if (health_ <= 0) {
    health_ = 0;
    eliminated_ = true;
  }
  return eliminated_;
}

void Character::revive() {
  // Both this flag and the health must be restored, since being alive requires both.
  eliminated_ = false;
  health_ = spec_.stats.health;
  shields_ = 0;
  held_turns_ = 0;
}

bool Character::restore_shield() {
  if (shields_ >= spec_.stats.shields) return false;
  ++shields_;
  return true;
}

int Character::add_credits(double amount) {
  credit_fraction_ += amount;
  if (credit_fraction_ < 1.0) return 0;
  const int whole = static_cast<int>(std::floor(credit_fraction_));
  // Keeps the remainder for later: 0.75 held plus 1.5 gives 2.25, so 2 credits are paid out and
  // 0.25 stays.
  credit_fraction_ -= whole;
  credits_found_ += whole;
  return whole;
}

int Character::win_combat() {
  // Raised before the lookup, so the first win in a row counts as a streak of 1.
  ++combat_win_streak_;
  return add_credits(GameConfig::combat_win_credits_for_streak(combat_win_streak_));
}

std::string Character::draw_powerup(Rng& rng) {
  auto& deck = *powerup_deck_;
  // Returns before the generator is used, so a refused draw leaves the random sequence unchanged.
  // Twins fill one common hand towards this limit.
  if (deck.empty() || static_cast<int>(hand().size()) >= GameConfig::POWERUP_HAND_LIMIT) return "";
  const auto position = rng.pick_index(deck.size());
  std::string card = deck[position];
  deck.erase(deck.begin() + static_cast<std::ptrdiff_t>(position));
  hand_->push_back(card);
  return card;
}

Character::CardList Character::discard_to_hand_limit() {
  CardList removed;
  auto& cards = *hand_;
  while (static_cast<int>(cards.size()) > GameConfig::POWERUP_HAND_LIMIT) {
    // New cards are added at the back, so the latest ones go first.
    removed.push_back(cards.back());
    cards.pop_back();
  }
  return removed;
}

bool Character::has_powerup(const std::string& card_id) const {
  return std::find(hand().begin(), hand().end(), card_id) != hand().end();
}

bool Character::play_powerup(const std::string& card_id) {
  auto& cards = *hand_;
  const auto it = std::find(cards.begin(), cards.end(), card_id);
  if (it == cards.end()) return false;
  cards.erase(it);
  return true;
}

std::string Character::lose_card_at(std::size_t position) {
  if (position >= hand_->size()) return "";
  std::string card = (*hand_)[position];
  hand_->erase(hand_->begin() + static_cast<std::ptrdiff_t>(position));
  return card;
}

void Character::retire_card(const std::string& card_id) {
  std::erase(*powerup_deck_, card_id);
  std::erase(*hand_, card_id);
}

void Character::ford_rivers() {
  // Added even if the roster entry already grants RIVERS: end_ford erases a single entry, so the
  // character's own crossing remains.
  crossings_.push_back(Crossing::RIVERS);
  forded_this_turn_ = true;
}

void Character::end_ford() {
  // Without this check, a character that crosses rivers by its roster entry would lose that
  // crossing without having played a ford card.
  if (!forded_this_turn_) return;
  forded_this_turn_ = false;
  const auto rivers = std::find(crossings_.begin(), crossings_.end(), Crossing::RIVERS);
  if (rivers != crossings_.end()) crossings_.erase(rivers);
}

void Character::remember_placement(HexCoord tile) {
  trail_.push_back(tile);
  const auto limit = static_cast<std::size_t>(GameConfig::TRAILBLAZER_TRAIL_LENGTH);
  // Drops the surplus from the front: with a limit of 3, a fourth tile pushes out the first. The
  // size check keeps the end of the erased range from falling before the beginning.
  if (trail_.size() > limit) trail_.erase(trail_.begin(), trail_.end() - static_cast<std::ptrdiff_t>(limit));
}

}  // namespace quillon
