#pragma once
// Helpers for fight tests: fighters from small roster entries, cards from their short
// forms, a way to stack a fight's cards without breaking the deck (FightSetup does the
// writing), and the check that every one of the 52 cards is in exactly one place.

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/rules/character.hpp"
#include "core/fight/combat.hpp"
#include "core/poker/card.hpp"
#include "support/computer_play.hpp"
#include "support/fight_setup.hpp"

namespace quillon::testing {

// "Ah 8s 2c" -> ids; an unreadable card fails the test.
inline std::vector<int> cards(const std::string& text) {
  std::vector<int> ids;
  std::istringstream words(text);
  std::string word;
  while (words >> word) {
    const auto id = Card::parse(word);
    EXPECT_TRUE(id.has_value()) << word;
    ids.push_back(id.value_or(0));
  }
  return ids;
}

inline int card(const std::string& text) { return cards(text).at(0); }

// A fighter with the given attack stat, shields, health and hand; computer-steered unless
// told otherwise.
inline Character fighter(const std::string& name, int attack = 3,
                         const std::vector<std::string>& hand = {}, int shields = 2,
                         int health = 4, const std::string& signature = "", bool computer = true) {
  Character c = Character::from_dict({{"id", name},
                                      {"name", name},
                                      {"short_name", name.substr(0, 3)},
                                      {"signature", signature},
                                      {"stats", {{"attack", attack}, {"shields", shields}, {"health", health}}}});
  c.start_with_hand(hand);
  c.set_steered_by_computer(computer);
  return c;
}

// Stacks the fight: the given holes and community, with those cards taken out of the deck
// so that nothing dealt later can repeat them. The phase is set as given.
inline void rig(Combat& fight, const std::vector<int>& attacker_hole,
                const std::vector<int>& defender_hole, const std::vector<int>& community,
                Combat::Phase phase) {
  Deck& deck = FightSetup::deck(fight);
  std::vector<int> pile = deck.deal(deck.remaining());
  for (const auto* list : {&attacker_hole, &defender_hole, &community}) {
    for (const int id : *list) std::erase(pile, id);
  }
  deck.take_back(pile, {});
  FightSetup::attacker(fight).hole = attacker_hole;
  FightSetup::defender(fight).hole = defender_hole;
  FightSetup::community(fight) = community;
  FightSetup::set_phase(fight, phase);
}

// Moves one card from the draw pile to the burn pile, as if it had been swapped away.
inline void burn_from_deck(Combat& fight, int id) {
  Deck& deck = FightSetup::deck(fight);
  std::vector<int> pile = deck.deal(deck.remaining());
  std::erase(pile, id);
  deck.take_back(pile, {});
  deck.burn(id);
}

// Every card in exactly one place, and every wild mark on a position of its own hole.
inline ::testing::AssertionResult fight_is_sound(const Combat& fight) {
  std::vector<int> seen(Card::DECK_SIZE, 0);
  auto count = [&](const std::vector<int>& list) {
    for (const int id : list) {
      if (Card::is_valid(id)) ++seen[static_cast<std::size_t>(id)];
    }
  };
  count(fight.deck().draw_pile());
  count(fight.deck().burn_pile());
  count(fight.community());
  for (const CombatSide* side : {&fight.attacker(), &fight.defender()}) {
    count(side->hole);
    count(side->rooted_choices);
  }
  for (int id = 0; id < Card::DECK_SIZE; ++id) {
    if (seen[static_cast<std::size_t>(id)] != 1) {
      return ::testing::AssertionFailure()
             << Card::to_string_short(id) << " is in " << seen[static_cast<std::size_t>(id)]
             << " places";
    }
  }
  for (const CombatSide* side : {&fight.attacker(), &fight.defender()}) {
    for (std::size_t i = 0; i < side->wilds.size(); ++i) {
      const int position = side->wilds[i];
      if (position < 0 || position >= static_cast<int>(side->hole.size())) {
        return ::testing::AssertionFailure() << "wild position " << position << " outside a hole of "
                                             << side->hole.size();
      }
      if (std::count(side->wilds.begin(), side->wilds.end(), position) != 1) {
        return ::testing::AssertionFailure() << "wild position " << position << " repeated";
      }
    }
  }
  // A hole is empty only before the deal, or after a fold before it.
  const bool dealt = fight.phase() != Combat::Phase::DEAL &&
                     !(fight.is_complete() && fight.folded_by() != nullptr);
  if (dealt && (fight.attacker().hole.empty() || fight.defender().hole.empty())) {
    return ::testing::AssertionFailure() << "a hole ran empty";
  }
  if (fight.community().size() > 5) return ::testing::AssertionFailure() << "more than five community cards";
  return ::testing::AssertionSuccess();
}

inline bool log_has(const Combat& fight, const std::string& line) {
  return std::find(fight.log_lines().begin(), fight.log_lines().end(), line) != fight.log_lines().end();
}

}  // namespace quillon::testing
