// A rules file that stays within its line: it must compile, or the probes beside it
// would pass for a broken probe set-up rather than for a refused include.
#include "core/fight/combat.hpp"
#include "core/rules/board.hpp"
