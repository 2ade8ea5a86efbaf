// The outline of a hexagon button: a ring between the button's hexagon and one grown by a thickness.
#pragma once
#include "ui/UIGraphic.h"

// The same hexagon as CellButtonMesh (width, height times half_cell_height), drawn as a ring
// `thickness` wide outside it, so nothing of it lies under the button's fill (where a seam of the fill's
// triangles would let it show through). With a gap the ring stands that far clear of the hexagon (a
// keyboard focus ring around a button and its outline).
class UIHexOutline : public UIGraphic {
public:
    float width = 3;
    float height = 1;
    float thickness = 0.05f;
    float gap = 0;

protected:
    void OnPopulateMesh(UIVertexHelper& vh) override;
};
