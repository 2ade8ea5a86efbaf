// The window's size, position and full-screen state, remembered between runs in the preference store.
#pragma once
#include "platform/sdl/WindowPlacement.h"

namespace WindowPrefs {
constexpr const char* KEY_WIDTH = "window_width";
constexpr const char* KEY_HEIGHT = "window_height";
constexpr const char* KEY_X = "window_x";
constexpr const char* KEY_Y = "window_y";
constexpr const char* KEY_FULL_SCREEN = "window_fullscreen";

// The placement remembered, or the default one; sizes out of range are replaced by the default.
WindowPlacement Load();
// Remembers full screen, and the size and position of a window that does not fill the screen (the last
// windowed ones stay remembered otherwise). Only changed values are written.
void Save(const WindowPlacement& placement);
} // namespace WindowPrefs
