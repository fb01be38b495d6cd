// Must not compile: the computer player may not see a screen.
#include "ui/widgets/ui_scale.hpp"
