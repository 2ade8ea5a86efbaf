// Where the game's window opens: its size and position in window units, and whether it fills the screen.
#pragma once
#include <optional>

struct WindowPlacement {
    int width = 540, height = 960;
    // Centred on the first display when not given, or when the position is off every display.
    std::optional<int> x, y;
    bool fullScreen = false;
};

// The part of a display a window may take, in window units: the display less the desktop's panels.
struct DisplayArea {
    int x = 0, y = 0, width = 0, height = 0;
};

// The smallest window side remembered or fitted (unless the display is smaller still).
constexpr int kWindowMinSize = 64;
// Room kept around the window for the frame the desktop draws: its sides, and its title bar above.
constexpr int kWindowFrameSide = 8, kWindowFrameTop = 48;

// The placement fitted to the area of the display it opens on. A window that, with its frame, is larger
// than the area is made smaller with its shape kept and centred there (its old place suited the old
// size), leaving room for the frame whether the desktop puts the frame or the drawing area at the place
// asked; one that fits keeps its size. Full screen keeps the windowed size fitted too, to come back to.
WindowPlacement FitToArea(WindowPlacement placement, const DisplayArea& area);
