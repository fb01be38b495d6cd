// Must not compile: nobody outside the rules sets a character's health.
#include "core/rules/character.hpp"

void heal(quillon::Character& character) { character.health_ = 9; }
