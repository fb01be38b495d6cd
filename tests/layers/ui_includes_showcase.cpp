// A screen of the game that reaches for the showcases' staging must not compile.
#include "showcase/match_scenario.hpp"
