// Must not compile: a screen reaches a fighter through the fight only to read it.
#include "core/fight/combat.hpp"
#include "core/rules/character.hpp"

void land_a_blow(quillon::Combat& fight) { fight.defender().character->take_hit(); }
