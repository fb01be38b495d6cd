// Must not compile: the engine may not see a screen.
#include "ui/widgets/ui_scale.hpp"
