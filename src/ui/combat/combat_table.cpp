/*
 * Presents a running Combat as two seats, the human's and the opponent's, instead of attacker and
 * defender. Queries look up the seat's side and read the Combat afresh at each call, so the one
 * thing settled at construction is which side the human holds. Decisions go the other way, from
 * the human directly and from the opponent through computer_. The order a phase needs can be seen
 * in auto_play: the human's decision, then the opponent's, then advance.
 */
#include "ui/combat/combat_table.hpp"

#include <algorithm>

#include "core/fight/combat.hpp"
#include "core/fight/combat_side.hpp"
#include "core/rules/character.hpp"

namespace quillon {

// The list holds positions in the hand, not cards: with wilds {0, 2}, position 2 is wild whichever
// card lies there, and position 1 is not.
bool CombatTable::Hand::is_wild(int position) const {
  return std::find(wilds.begin(), wilds.end(), position) != wilds.end();
}

bool CombatTable::Hand::has_seen(int position) const {
  return std::find(revealed.begin(), revealed.end(), position) != revealed.end();
}

// Compares addresses, so human must be the Combat's own side object. A copy of the attacker would
// compare unequal and seat the human as defender.
CombatTable::CombatTable(Combat& combat, const CombatSide& human)
    : combat_(combat), human_is_attacker_(&human == &combat.attacker()) {}

// Anyone who is not the attacker's character gets the defender's side, even a character outside
// this fight, so pass only a participant.
const CombatSide& CombatTable::side_of(const Combat& combat, const Character& character) {
  return combat.attacker().character == &character ? combat.attacker() : combat.defender();
}

const CombatSide& CombatTable::side_(Seat seat) const {
  // True when seat and role agree. With the human defending, OPPONENT gives false == false, so the
  // opponent is the attacker; HUMAN gives true == false, the defender.
  const bool attacker = (seat == Seat::HUMAN) == human_is_attacker_;
  return attacker ? combat_.attacker() : combat_.defender();
}

const Character& CombatTable::character_(Seat seat) const { return *side_(seat).character; }

CombatTable::Stage CombatTable::stage() const {
  switch (combat_.phase()) {
    case Combat::Phase::DRAW_ONE: return Stage::FIRST_DRAW;
    case Combat::Phase::DRAW_TWO: return Stage::SECOND_DRAW;
    case Combat::Phase::POWERUP_WINDOW: return Stage::POWERUPS;
    case Combat::Phase::COMPLETE: return Stage::COMPLETE;
    // DEAL and FLOP, which open() steps through, end up here with every other phase not named
    // above.
    default: return Stage::BETWEEN;
  }
}

bool CombatTable::is_complete() const { return combat_.is_complete(); }
bool CombatTable::is_draw_stage() const { return combat_.is_draw_phase(); }
std::vector<int> CombatTable::community() const { return combat_.community(); }

CombatTable::Fighter CombatTable::fighter(Seat seat) const {
  const Character& c = character_(seat);
  // Values are matched by position, so a change of order in Fighter must be repeated here.
  return {c.id(),        c.display_name(), c.short_name(), c.roster_name(), c.signature(),
          c.signature_card(), c.health(),    c.shields(),    c.hand()};
}

// Fills in either seat alike, the opponent's hole cards included; what to keep face down is for
// the caller to decide, with has_seen.
CombatTable::Hand CombatTable::hand(Seat seat) const {
  const CombatSide& s = side_(seat);
  Hand out;
  out.hole = s.hole;
  out.wilds = s.wilds;
  out.passive_wild = s.passive_wild;
  out.revealed = s.revealed;
  out.swaps_left = s.draws_remaining;
  out.attacker = s.is_attacker;
  out.final_score = s.final_score;
  out.final_hand = s.final_hand;
  out.resolved_hole = s.resolved_hole;
  out.rooted_choices = s.rooted_choices;
  return out;
}

CombatTable::Outcome CombatTable::outcome() const {
  Outcome out;
  const CombatSide& human = side_(Seat::HUMAN);
  // While there is no winner this is false, so false means a loss only once the fight is decided.
  out.human_won = combat_.winner() == &human;
  out.folded = combat_.folded_by() != nullptr;
  out.human_folded = combat_.folded_by() == &human;
  out.fold_was_bought = combat_.fold_was_bought();
  out.damage_prevented = combat_.damage_prevented();
  out.was_fatal = combat_.was_fatal();
  out.hit = combat_.hit();
  // Without a loser the name keeps its default.
  if (const CombatSide* lost = combat_.loser()) out.loser_display_name = lost->character->display_name();
  return out;
}

const std::vector<std::string>& CombatTable::log_lines() const { return combat_.log_lines(); }
bool CombatTable::human_can_fold() const { return combat_.can_fold(side_(Seat::HUMAN)); }
std::string CombatTable::human_fold_reason() const { return combat_.why_not_fold(side_(Seat::HUMAN)); }
std::string CombatTable::human_card_reason(const std::string& card_id) const {
  return combat_.why_not_play_powerup(side_(Seat::HUMAN), card_id);
}
CombatTable::Preview CombatTable::preview(Seat seat) const { return combat_.preview_best(side_(seat)); }

bool CombatTable::hand_swap_offered() const { return side_(Seat::HUMAN).hand_swap_offered; }
bool CombatTable::rooted_pending() const { return side_(Seat::HUMAN).has_rooted_choice(); }
bool CombatTable::pickpocket_pending() const { return side_(Seat::HUMAN).has_pickpocket_choice(); }

int CombatTable::rooted_slot_card() const {
  const CombatSide& human = side_(Seat::HUMAN);
  const int slot = human.rooted_slot;
  // Rules out a negative slot before the cast to an unsigned index. With two hole cards, slots 0
  // and 1 pass and slot 2 gives -1.
  if (slot < 0 || slot >= static_cast<int>(human.hole.size())) return -1;
  return human.hole[static_cast<std::size_t>(slot)];
}

bool CombatTable::rooted_would_weaken(int choice_index) const {
  return combat_.rooted_would_weaken(side_(Seat::HUMAN), choice_index);
}

int CombatTable::recommended_rooted() const { return combat_.best_rooted_index(side_(Seat::HUMAN)); }
int CombatTable::recommended_pickpocket() const { return combat_.best_pickpocket_index(side_(Seat::HUMAN)); }

// Stops at the first phase that is neither DEAL nor FLOP, so calling it again later changes
// nothing.
void CombatTable::open() {
  while (combat_.phase() == Combat::Phase::DEAL || combat_.phase() == Combat::Phase::FLOP) combat_.advance();
}

void CombatTable::advance() { combat_.advance(); }

bool CombatTable::submit_swap(const std::vector<int>& positions) {
  return !combat_.submit_discards(side_(Seat::HUMAN), positions).empty();
}

std::string CombatTable::play_human(const std::string& card_id) {
  return combat_.play_powerup(side_(Seat::HUMAN), card_id);
}

bool CombatTable::choose_rooted(int choice_index) { return combat_.choose_rooted(side_(Seat::HUMAN), choice_index); }

bool CombatTable::choose_pickpocket(int own_position) {
  return combat_.choose_pickpocket(side_(Seat::HUMAN), own_position);
}

bool CombatTable::take_hand_swap() { return combat_.swap_hands(side_(Seat::HUMAN)); }

void CombatTable::decline_hand_swap() { combat_.decline_hand_swap(side_(Seat::HUMAN)); }

std::string CombatTable::fold_human() { return combat_.fold(side_(Seat::HUMAN)); }

std::vector<int> CombatTable::computer_swap() { return computer_.swap(combat_, side_(Seat::OPPONENT)); }

std::vector<std::string> CombatTable::computer_powerups() {
  return computer_.play_powerups(combat_, side_(Seat::OPPONENT));
}

// Can start from any phase, since each pass looks at the current one; computer_ decides for both
// seats.
void CombatTable::auto_play() {
  while (!combat_.is_complete()) {
    if (combat_.is_draw_phase()) {
      computer_.swap(combat_, side_(Seat::HUMAN));
      computer_.swap(combat_, side_(Seat::OPPONENT));
    } else if (combat_.phase() == Combat::Phase::POWERUP_WINDOW) {
      // Must come before the decline below, or an offer raised by these cards would still be open
      // when the opponent plays.
      computer_.play_powerups(combat_, side_(Seat::HUMAN));
      // Nobody answers the player's hatter under "Auto": the offer lapses untaken.
      decline_hand_swap();
      computer_.play_powerups(combat_, side_(Seat::OPPONENT));
    }
    // Runs on every pass and is the only step in phases without a decision; without it the loop
    // would stay there forever.
    combat_.advance();
  }
}

}  // namespace quillon
