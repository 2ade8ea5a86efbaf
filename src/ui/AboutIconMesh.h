// The about icon: three stacked boxes.
#pragma once
#include "ui/UIGraphic.h"

// Boxes of box_width x box_height (times half_cell_height) at 0 and +-box_height * box_spacing;
// with spacing 1 they touch.
class AboutIconMesh : public UIGraphic {
public:
    float boxWidth = 0.2f;
    float boxHeight = 0.2f;
    float boxSpacing = 1;

protected:
    void OnPopulateMesh(UIVertexHelper& vh) override;
};
