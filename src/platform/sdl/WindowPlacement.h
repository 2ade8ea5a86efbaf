// Where the game's window opens: its size and position in window units, and whether it fills the screen.
#pragma once
#include <optional>

struct WindowPlacement {
    int width = 540, height = 960;
    // Centred on the first display when not given, or when the position is off every display.
    std::optional<int> x, y;
    bool fullScreen = false;
};
