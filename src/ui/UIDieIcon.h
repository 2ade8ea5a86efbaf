// A die face: a square outline with 1 to 6 pips, the sign of a random level on its button.
#pragma once
#include "ui/UIGraphic.h"

// `size` is the outer side of the square, `stroke` the outline's width, both in local units; the pips are
// squares on the usual 3 x 3 places of a die (pips outside 1 to 6 are clamped).
class UIDieIcon : public UIGraphic {
public:
    float size = 0.3f;
    float stroke = 0.03f;
    int pips = 1;

    // Where the pips of a face sit, in units of the pip spacing from the centre (-1, 0 or 1 each way,
    // y up); the shared layout of the faces, also used by the tests.
    static std::vector<Vector2> PipPlaces(int pips);

protected:
    void OnPopulateMesh(UIVertexHelper& vh) override;
};
