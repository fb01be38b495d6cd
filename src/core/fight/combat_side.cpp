/*
 * Position bookkeeping for one side of a fight: list lookups, and index shifts that keep marks on
 * the same cards after a hole card is removed.
 */
#include "core/fight/combat_side.hpp"

#include <algorithm>

#include "core/poker/card.hpp"

namespace quillon {

bool CombatSide::has_played(std::string_view card_id) const {
  return std::find(played.begin(), played.end(), card_id) != played.end();
}

bool CombatSide::is_wild(int position) const {
  return std::find(wilds.begin(), wilds.end(), position) != wilds.end();
}

bool CombatSide::add_wild(int position) {
  if (is_wild(position)) return false;
  wilds.push_back(position);
  return true;
}

void CombatSide::clear_wild(int position) { std::erase(wilds, position); }

void CombatSide::reindex_wilds(int removed) {
  // Erase before shifting: wilds {1, 2} with 1 removed become {1}, while shifting first would give
  // {1, 1} and lose both.
  std::erase(wilds, removed);
  for (int& position : wilds) {
    if (position > removed) --position;
  }
  // NONE is -1, so an unset passive matches neither branch for a valid position.
  if (passive_wild == removed) {
    passive_wild = NONE;
  } else if (passive_wild > removed) {
    --passive_wild;
  }
}

void CombatSide::reindex_revealed(int removed) {
  std::erase(revealed, removed);
  for (int& position : revealed) {
    if (position > removed) --position;
  }
}

bool CombatSide::is_revealed(int position) const {
  return std::find(revealed.begin(), revealed.end(), position) != revealed.end();
}

int CombatSide::lowest_card_index() const {
  int best = NONE;
  for (int i = 0; i < static_cast<int>(hole.size()); ++i) {
    // Testing NONE first avoids reading hole[-1]; the strict comparison makes ranks 5, 3, 3 yield
    // position 1.
    if (best == NONE || Card::rank_of(hole[i]) < Card::rank_of(hole[best])) best = i;
  }
  return best;
}

int CombatSide::highest_card_index() const {
  int best = NONE;
  for (int i = 0; i < static_cast<int>(hole.size()); ++i) {
    if (best == NONE || Card::rank_of(hole[i]) > Card::rank_of(hole[best])) best = i;
  }
  return best;
}

}  // namespace quillon
