// Must not compile: the engine may not see a screen.
#include "ui/ui_scale.hpp"
