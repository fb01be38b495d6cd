// Must not compile: the rules may not see the engine.
#include "engine/node.hpp"
