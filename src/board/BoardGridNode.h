// The visit count of one board cell while a level is played.
#pragma once
#include "core/IntVector2.h"

#include <cstdint>

struct BoardGridNode {
    IntVector2 pos;
    // Path visits the cell has now; the paths of the drawing engine keep it in step.
    int32_t numCrossing = 0;

    bool operator==(const BoardGridNode&) const = default;
};
