// The window's size, position and full-screen state, remembered between runs in the preference store.
#pragma once
#include "platform/sdl/WindowPlacement.h"

namespace WindowPrefs {
constexpr const char* kKeyWidth = "window_width";
constexpr const char* kKeyHeight = "window_height";
constexpr const char* kKeyX = "window_x";
constexpr const char* kKeyY = "window_y";
constexpr const char* kKeyFullScreen = "window_fullscreen";

// The placement remembered, or the default one; sizes out of range are replaced by the default.
WindowPlacement Load();
// Remembers full screen, and the size and position of a window that does not fill the screen (the last
// windowed ones stay remembered otherwise). Only changed values are written.
void Save(const WindowPlacement& placement);
} // namespace WindowPrefs
