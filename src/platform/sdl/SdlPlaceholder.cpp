// The SDL backend lives here.
#include <SDL.h>
