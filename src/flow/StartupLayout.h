// Where the start-up screen puts what, in reference units of the screen canvas (720 to the screen height).
#pragma once
#include "engine/Maths.h"

namespace StartupLayout {
// The icon: a 4 x 3 grid of tiles; the cell that flies off starts on one of them.
constexpr float TILE = 40;
constexpr float TILE_STEP = 50;
// Tile (a, b) sits at (-75 + 50 a, 25 - 50 b), a from 0 to 3, b from 0 to 2.
constexpr Vector2 TileAt(int a, int b) {
    return {-75 + TILE_STEP * float(a), 25 - TILE_STEP * float(b)};
}
constexpr Vector2 BAR_POSITION{0, -150};
constexpr Vector2 BAR_SIZE{140, 10};
constexpr float BAR_FRAME = 3;
// The cell stretches into a line this wide and the screen's height tall.
constexpr Vector2 LINE_SIZE{20, 720};
// Each panel's border at the inner edge: the two make the line as the panels part.
constexpr float PANEL_BORDER = 10;
// Above every other interface element, the safe-area borders included.
constexpr int ORDER = 3000;
} // namespace StartupLayout
