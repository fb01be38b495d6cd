// Must not compile: the computer player may not see a screen.
#include "ui/ui_scale.hpp"
