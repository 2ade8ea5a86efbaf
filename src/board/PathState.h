// What the path engine holds and what it tells: the drawn paths and the drag, and the events of a move.
#pragma once
#include "board/BoardData.h"
#include "core/IntVector2.h"

#include <array>
#include <optional>
#include <vector>

// The whole state of drawing on a loaded board, copyable: a copy taken at any time and handed back to
// PathEngine::Restore brings back the same paths, drag and completion (the board's visit counts follow
// from the paths).
struct PathState {
    // The TYPE1, TYPE2 and TYPE3 paths in drawing order, each from the ending it started on.
    std::array<std::vector<IntVector2>, 3> paths;
    // The kind a touch-down chose last; the drag, when there is one, edits its path.
    CellType active = CellType::TYPE1;
    // The kinds of the level, most recently used first: a touch on a node picks from it.
    std::vector<CellType> priority;
    // The cell the drag stands on; empty while no drag runs.
    std::optional<IntVector2> dragCell;
    // Every kind of the level has joined its two endings.
    bool allComplete = false;

    bool operator==(const PathState&) const = default;
};

// One thing a move did, in the order it happened.
struct PathEvent {
    enum class Kind {
        Touched,     // the drag stands on `cell` now (a start, a step, or a step back)
        Started,     // a touch-down started or resumed a drag
        Ended,       // the drag ended
        GridUpdated, // the paths or the completion may have changed
        CellTouched, // right after GridUpdated on every accepted touch
        Refused,     // a step onto `cell` was refused for its kind or its capacity
    };
    Kind kind;
    IntVector2 cell{};

    bool operator==(const PathEvent&) const = default;
};
using PathEvents = std::vector<PathEvent>;
