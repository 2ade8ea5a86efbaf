// Conversion of window points (origin at the top left) to the game's screen pixels (origin at the bottom
// left).
#pragma once
#include "engine/Maths.h"

// A point in window units scaled to drawable pixels, its y turned to count from the bottom edge.
// Touch points come normalized (0..1), so their scale is the drawable size itself.
inline Vector2 ToBottomLeft(float x, float y, float scaleX, float scaleY, int drawableHeight) {
    return {x * scaleX, float(drawableHeight) - y * scaleY};
}
