// What a board cell's view reads of the board view that owns it: the shapes and the palette in use.
#pragma once

class ShapeCatalogue;
struct Palette;

// Filled by the board view, which outlives its cells and tells them of a palette change itself; the
// shapes are built before the first cell reads them.
struct CellLook {
    ShapeCatalogue* shapes = nullptr;
    const Palette* palette = nullptr;
};
