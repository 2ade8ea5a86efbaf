// The default cell-to-world mapping used until the render layer installs its own.
#include "board/BoardViewHooks.h"

Vector3 BoardViewHooks::DefaultGridToWorld(IntVector2 cell, int width, int height) {
    return {float(cell.x) - float(width - 1) * 0.5f, float(height - 1) * 0.5f - float(cell.y), 0};
}

Vector3 BoardViewHooks::GridToWorld(IntVector2 cell, IntVector2 boardSize) const {
    if (gridToWorld) return gridToWorld(cell);
    return DefaultGridToWorld(cell, boardSize.x, boardSize.y);
}
