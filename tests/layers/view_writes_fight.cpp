// Must not compile: a screen reads the fight and changes it only through its operations.
#include "core/fight/combat.hpp"

void stack_the_river(quillon::Combat& fight) { fight.community().push_back(51); }
