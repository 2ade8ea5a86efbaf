// Thin triangles filled straight into a 32-bit RGBA surface, pixel for pixel as SDL's software renderer
// fills them, but visiting only the pixels each row covers instead of every pixel of the bounding box.
#pragma once
#include "engine/DrawList.h"

#include <SDL.h>

namespace SoftwareTriangles {
// A triangle whose bounding box is much larger than itself (a thin diagonal band): the software
// renderer tests every pixel of that box, so such a triangle is worth filling here.
bool Thin(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c);
// Fills the triangle into the surface with the software renderer's rules: corners cut to whole pixels,
// pixel centres sampled, the top-left rule on shared edges, colours interpolated in integers and, when
// blended, composited as its blitter does. False, with nothing drawn, for a surface that is not
// RGBA32 or corners too far out for exact integers: the caller then leaves the triangle to SDL.
bool Fill(SDL_Surface* target, const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, bool blended);
} // namespace SoftwareTriangles
