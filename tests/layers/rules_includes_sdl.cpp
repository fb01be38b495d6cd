// Must not compile: the rules never see SDL.
#include <SDL.h>
