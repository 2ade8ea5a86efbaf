// The undo sign: a thick arc turning back on itself, ending in an arrowhead.
#pragma once
#include "ui/UIGraphic.h"

// In local units: the arc's middle radius, the stroke's thickness and the arrowhead's half width and
// length. The arc runs counter-clockwise from the lower right over the top to the left, where the head
// points on along it. Drawn as a turn of the game's own strokes, with a soft edge of one pixel.
class UndoIconMesh : public UIGraphic {
public:
    float radius = 0.16f;
    float thickness = 0.07f;
    float headHalfWidth = 0.08f;
    float headLength = 0.1f;
    // Mirrored left to right: the redo sign.
    bool mirrored = false;

protected:
    void OnPopulateMesh(UIVertexHelper& vh) override;
};
