#include "ui/combat/combat_table.hpp"

#include <algorithm>

#include <cassert>
#include <cmath>

#include "ai/match_flow.hpp"
#include "core/fight/combat.hpp"
#include "core/fight/combat_side.hpp"
#include "core/fight/hand_comparison.hpp"
#include "core/fight/showdown_odds.hpp"
#include "core/match/game_state.hpp"
#include "core/poker/hand_names.hpp"
#include "core/rules/character.hpp"

namespace quillon {

bool CombatTable::Hand::is_wild(int position) const {
  return std::find(wilds.begin(), wilds.end(), position) != wilds.end();
}

bool CombatTable::Hand::has_seen(int position) const {
  return std::find(revealed.begin(), revealed.end(), position) != revealed.end();
}

std::string CombatTable::Picture::card_reason(const std::string& card_id) const {
  const auto found = card_reasons.find(card_id);
  return found == card_reasons.end() ? std::string() : found->second;
}

namespace {

const Combat& pending_fight(const MatchFlow& flow) {
  assert(flow.state().pending_combat() != nullptr && flow.player_side() != nullptr);
  return *flow.state().pending_combat();
}

}  // namespace

CombatTable::CombatTable(MatchFlow& flow)
    : flow_(flow), combat_(pending_fight(flow)), human_is_attacker_(flow.player_side() == &combat_.attacker()) {}

const CombatSide& CombatTable::side_(Seat seat) const {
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
    default: return Stage::BETWEEN;
  }
}

bool CombatTable::is_complete() const { return combat_.is_complete(); }
bool CombatTable::is_draw_stage() const { return combat_.is_draw_phase(); }
std::vector<int> CombatTable::community() const { return combat_.community(); }

CombatTable::Fighter CombatTable::fighter(Seat seat) const {
  const Character& c = character_(seat);
  return {c.id(),        c.display_name(), c.short_name(), c.roster_name(), c.signature(),
          c.signature_card(), c.health(),    c.shields(),    c.hand()};
}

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
  out.human_won = combat_.winner() == &human;
  out.folded = combat_.folded_by() != nullptr;
  out.human_folded = combat_.folded_by() == &human;
  out.fold_was_bought = combat_.fold_was_bought();
  out.damage_prevented = combat_.damage_prevented();
  out.was_fatal = combat_.was_fatal();
  out.hit = combat_.hit();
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

CombatTable::Reading CombatTable::reading() const {
  Reading out;
  const Preview best = preview(Seat::HUMAN);
  if (best.first < 0) return out;
  out.hand = HandNames::describe(best.first);
  // The fight's own seed: the same cards always read the same.
  const ShowdownOdds::Chance chance = ShowdownOdds::of(combat_, side_(Seat::HUMAN), combat_.seed());
  out.win_percent = static_cast<int>(std::lround(100.0 * chance.chance));
  return out;
}

std::string CombatTable::showdown_reason() const { return HandComparison::of(combat_); }

CombatTable::Picture CombatTable::picture() const {
  Picture out;
  out.stage = stage();
  out.community = community();
  out.me = fighter(Seat::HUMAN);
  out.them = fighter(Seat::OPPONENT);
  out.mine = hand(Seat::HUMAN);
  out.theirs = hand(Seat::OPPONENT);
  out.outcome = outcome();
  out.fold_reason = human_fold_reason();
  for (const std::string& card : out.me.powerups) out.card_reasons.emplace(card, human_card_reason(card));
  return out;
}

bool CombatTable::hand_swap_offered() const { return side_(Seat::HUMAN).hand_swap_offered; }
bool CombatTable::rooted_pending() const { return side_(Seat::HUMAN).has_rooted_choice(); }
bool CombatTable::pickpocket_pending() const { return side_(Seat::HUMAN).has_pickpocket_choice(); }

int CombatTable::rooted_slot_card() const {
  const CombatSide& human = side_(Seat::HUMAN);
  const int slot = human.rooted_slot;
  if (slot < 0 || slot >= static_cast<int>(human.hole.size())) return -1;
  return human.hole[static_cast<std::size_t>(slot)];
}

bool CombatTable::rooted_would_weaken(int choice_index) const {
  return combat_.rooted_would_weaken(side_(Seat::HUMAN), choice_index);
}

int CombatTable::recommended_rooted() const { return combat_.best_rooted_index(side_(Seat::HUMAN)); }
int CombatTable::recommended_pickpocket() const { return combat_.best_pickpocket_index(side_(Seat::HUMAN)); }

void CombatTable::open() { flow_.open_fight(); }

bool CombatTable::draw(const std::vector<int>& positions) { return flow_.fight_draw(positions); }

std::string CombatTable::play_human(const std::string& card_id) { return flow_.fight_play(card_id); }

bool CombatTable::choose_rooted(int choice_index) { return flow_.fight_rooted(choice_index); }

bool CombatTable::choose_pickpocket(int own_position) { return flow_.fight_pickpocket(own_position); }

bool CombatTable::take_hand_swap() { return flow_.fight_hand_swap(true); }

bool CombatTable::decline_hand_swap() { return flow_.fight_hand_swap(false); }

std::string CombatTable::fold_human() { return flow_.fight_fold(); }

bool CombatTable::call() { return flow_.fight_call(); }

std::vector<std::string> CombatTable::computer_signatures() const { return flow_.last_outcome().computer_signatures; }

bool CombatTable::auto_play() { return flow_.fight_auto(); }

}  // namespace quillon
