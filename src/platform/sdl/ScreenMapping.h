// World points to the render target's top-left pixels, as the main camera projects them.
#pragma once
#include "engine/Maths.h"

// An orthographic camera is affine, so three projected points describe it fully.
struct ScreenMapping {
    Vector2 origin, perX, perY; // top-left pixels of the world origin and of one unit along x and y
    int height = 0;
    Vector2 operator()(Vector3 world) const { return origin + perX * world.x + perY * world.y; }
    float PixelsPerUnit() const { return perY.magnitude(); }
};
