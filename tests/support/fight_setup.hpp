#pragma once
// Arranges a fight's position for a test: the holes, the community, the deck, the phase,
// the marks and pending choices of a side, the outcome flags. Owns nothing; whoever uses
// it keeps the 52 cards in their places (rig() in combat_rig.hpp does for whole deals).

#include <vector>

#include "core/fight/combat.hpp"
#include "core/fight/combat_side.hpp"
#include "core/poker/deck.hpp"

namespace quillon {

class FightSetup {
 public:
  static CombatSide& attacker(Combat& fight) { return fight.attacker_; }
  static CombatSide& defender(Combat& fight) { return fight.defender_; }
  // The fight's own side behind a const reference the fight handed out.
  static CombatSide& side(Combat& fight, const CombatSide& side) { return fight.own_(side); }
  static std::vector<int>& community(Combat& fight) { return fight.community_; }
  static Deck& deck(Combat& fight) { return fight.deck_; }
  static void set_phase(Combat& fight, Combat::Phase phase) { fight.phase_ = phase; }
  static void set_was_fatal(Combat& fight, bool fatal) { fight.was_fatal_ = fatal; }
  static void set_damage_prevented(Combat& fight, bool prevented) { fight.damage_prevented_ = prevented; }
  // Looks at a rigged hole as the deal would: the Dead Man's Hand passive, by the fight's own rule.
  static void apply_passive_wilds(Combat& fight, CombatSide& side) { fight.apply_passive_wilds_(side); }
};

}  // namespace quillon
