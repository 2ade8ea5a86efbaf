// Hands the leak checker the system libraries' lasting caches, however the test binary is run.
#include "platform/sdl/SystemLibraryLeaks.h"
