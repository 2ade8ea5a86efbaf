// The default cell-to-world mapping used until the render layer installs its own.
#include "board/BoardViewHooks.h"

#include "board/GameBoard.h"

Vector3 BoardViewHooks::DefaultGridToWorld(IntVector2 cell, int width, int height) {
    return {float(cell.x) - float(width - 1) * 0.5f, float(height - 1) * 0.5f - float(cell.y), 0};
}

Vector3 BoardViewHooks::GridToWorld(IntVector2 cell) const {
    if (gridToWorld) return gridToWorld(cell);
    const GameBoard* board = GameBoard::Instance();
    return DefaultGridToWorld(cell, board->SizeX(), board->SizeY());
}
