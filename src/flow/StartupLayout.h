// Where the start-up screen puts what, in reference units of the screen canvas (720 to the screen height).
#pragma once
#include "engine/Maths.h"

namespace StartupLayout {
// The icon: a 4 x 3 grid of tiles; the cell that flies off starts on one of them.
constexpr float kTile = 40;
constexpr float kTileStep = 50;
// Tile (a, b) sits at (-75 + 50 a, 25 - 50 b), a from 0 to 3, b from 0 to 2.
constexpr Vector2 TileAt(int a, int b) {
    return {-75 + kTileStep * float(a), 25 - kTileStep * float(b)};
}
constexpr Vector2 kBarPosition{0, -150};
constexpr Vector2 kBarSize{140, 10};
constexpr float kBarFrame = 3;
// The cell stretches into a line this wide and the screen's height tall.
constexpr Vector2 kLineSize{20, 720};
// Each panel's border at the inner edge: the two make the line as the panels part.
constexpr float kPanelBorder = 10;
// Above every other interface element, the safe-area borders included.
constexpr int kOrder = 3000;
} // namespace StartupLayout
