/*
 * Collects match events as entries and turns them into sentences on request. Fights, knock-outs,
 * the ring and collapses are worded at once and stored as finished text. Moves and finds store
 * only a name at their first occurrence, while the running count sits in a map under that name;
 * lines() joins the two. So later moves raise the number in the earlier sentence and add none of
 * their own.
 */
#include "ui/match/turn_recap.hpp"

#include <algorithm>

#include "core/base/format.hpp"
#include "core/fight/combat.hpp"
#include "core/fight/combat_side.hpp"
#include "core/poker/hand_evaluator.hpp"
#include "core/rules/character.hpp"

namespace quillon {

// The counts must go with the entries: a count left above zero would keep the next move or find
// from adding its entry, and it would never be told.
void TurnRecap::clear() {
  entries_.clear();
  steps_.clear();
  cards_.clear();
}

bool TurnRecap::empty() const { return entries_.empty(); }

void TurnRecap::moved(const Character& character) {
  const std::string& name = character.short_name();
  // Only the step that finds the count at 0 adds an entry. Three moves with a fight after the
  // first give "moved 3 tiles", told before the fight.
  if (steps_[name]++ == 0) entries_.push_back({Kind::MOVES, name});
}

void TurnRecap::fought(const Combat& fight) {
  const CombatSide* won = fight.winner();
  const CombatSide* lost = fight.loser();
  // Without both a winner and a loser the names come from the attacker and defender, which do not
  // depend on the result.
  if (won == nullptr || lost == nullptr) {
    entries_.push_back({Kind::TOLD, format("%s and %s fought to no result",
                                           fight.attacker().character->short_name().c_str(),
                                           fight.defender().character->short_name().c_str())});
    return;
  }
  const std::string& loser = lost->character->short_name();
  std::string outcome;
  // Prevented damage is asked about first, so it decides the wording whatever was_fatal says.
  if (fight.damage_prevented()) {
    outcome = "no damage done";
  } else if (fight.was_fatal()) {
    outcome = format("%s is out", loser.c_str());
  } else {
    outcome = format("%s takes a hit", loser.c_str());
  }
  // The outcome has to stay at the very end of the sentence: knocked_out recognises a fatal fight
  // by that ending.
  entries_.push_back({Kind::TOLD, format("%s beat %s, %s over %s — %s", won->character->short_name().c_str(),
                                         loser.c_str(), std::string(HandEvaluator::category_name(won->final_score)).c_str(),
                                         std::string(HandEvaluator::category_name(lost->final_score)).c_str(),
                                         outcome.c_str())});
}

void TurnRecap::knocked_out(const Character& character) {
  // A knock-out in a fight is already told with the fight.
  const std::string told = format("%s is out", character.short_name().c_str());
  // Looks for an entry ending in the same words, such as a fight told as "… — Bo is out" when Bo
  // is knocked out. This works only if the fight was recorded first. The size test comes before
  // the subtraction, which would otherwise wrap round for entries shorter than `told`.
  const bool in_a_fight = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
    return entry.text.size() >= told.size() && entry.text.compare(entry.text.size() - told.size(), told.size(), told) == 0;
  });
  if (!in_a_fight) entries_.push_back({Kind::TOLD, told});
}

void TurnRecap::found_card(const Character& character) {
  const std::string& name = character.short_name();
  if (cards_[name]++ == 0) entries_.push_back({Kind::FINDS, name});
}

// Null means that nobody holds the ring.
void TurnRecap::ring_changed(const Character* holder) {
  entries_.push_back({Kind::TOLD, holder != nullptr ? format("%s has the ring", holder->short_name().c_str())
                                                    : std::string("The ring lies on the board for anyone to find")});
}

void TurnRecap::collapsed(std::size_t tiles) {
  entries_.push_back({Kind::TOLD, format("The board's edge fell in: %d tiles gone", static_cast<int>(tiles))});
}

std::vector<std::string> TurnRecap::lines() const {
  std::vector<std::string> lines;
  for (const Entry& entry : entries_) {
    const char* name = entry.text.c_str();
    switch (entry.kind) {
      case Kind::TOLD:
        lines.push_back(entry.text);
        break;
      case Kind::MOVES: {
        // at() is used because the map cannot be added to in a const method. The key is there,
        // since moved() raises the count before it adds the entry.
        const int steps = steps_.at(entry.text);
        lines.push_back(steps == 1 ? format("%s moved 1 tile", name) : format("%s moved %d tiles", name, steps));
        break;
      }
      case Kind::FINDS: {
        const int cards = cards_.at(entry.text);
        lines.push_back(cards == 1 ? format("%s found a powerup", name) : format("%s found %d powerups", name, cards));
        break;
      }
    }
  }
  return lines;
}

}  // namespace quillon
