// Hands the leak checker the system libraries' lasting caches when the game is built with sanitizers.
#include "platform/sdl/SystemLibraryLeaks.h"
