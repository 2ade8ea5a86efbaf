// The calls the path engine makes into the board's views, as replaceable functions.
#pragma once
#include "board/BoardData.h"
#include "core/IntVector2.h"
#include "engine/Maths.h"

#include <functional>

// The render layer installs these when it builds the scene (PathController::viewHooks); an unset member
// falls back to the default below, so the engine runs headless without any view.
struct BoardViewHooks {
    // World position (z 0) of a cell centre. Default: one world unit per cell, board centred on the
    // origin, row 0 at the top: (x - (W - 1) / 2, (H - 1) / 2 - y) for a board of W x H.
    std::function<Vector3(IntVector2 cell)> gridToWorld;
    // A refused move onto this cell (wrong kind or full): its cell view plays the refusal animation.
    // Default: nothing.
    std::function<void(IntVector2 cell)> cellRefused;
    // The finger pulls toward a move that the segment from -> to blocks: that segment flashes. Called
    // every frame the finger keeps pulling. Default: nothing.
    std::function<void(IntVector2 from, IntVector2 to)> showNegative;
    // The alternate cell colour of a kind in the current palette. Default: white.
    std::function<Color(CellType type)> cellAltColour;

    // The cell centre on a board of boardSize cells.
    Vector3 GridToWorld(IntVector2 cell, IntVector2 boardSize) const;
    void CellRefused(IntVector2 cell) const {
        if (cellRefused) cellRefused(cell);
    }
    void ShowNegative(IntVector2 from, IntVector2 to) const {
        if (showNegative) showNegative(from, to);
    }
    Color CellAltColour(CellType type) const { return cellAltColour ? cellAltColour(type) : Color::White(); }

    // The default mapping for a board of width x height.
    static Vector3 DefaultGridToWorld(IntVector2 cell, int width, int height);
};
