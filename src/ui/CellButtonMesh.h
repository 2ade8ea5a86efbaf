// The elongated hexagon of buttons and bars: a rectangle with 45-degree points at both ends.
#pragma once
#include "ui/UIGraphic.h"

// w = width, h = height * half_cell_height: the hexagon is w + h wide and h high, centred on the
// object. A width of 0 leaves a diamond; screens use width as a fill level.
class CellButtonMesh : public UIGraphic {
public:
    float width = 3;
    float height = 1;

    // (w + h, h): the extent the button rectangle takes (HexButton::UpdateSize).
    Vector2 Extent() const;
    void Start() override { SetAllDirty(); }

protected:
    void OnPopulateMesh(UIVertexHelper& vh) override;
};
