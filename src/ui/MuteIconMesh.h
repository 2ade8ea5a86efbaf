// The sound icon: a box with the two flares of a speaker on its right.
#pragma once
#include "ui/UIGraphic.h"

// a = box_width, b = box_height, c = speaker_size, each times half_cell_height. width and height are
// kept for the screens that size the button by them; the shape does not use them.
class MuteIconMesh : public UIGraphic {
public:
    float width = 3;
    float height = 1;
    float boxWidth = 0.2f;
    float boxHeight = 0.2f;
    float speakerSize = 0.2f;

protected:
    void OnPopulateMesh(UIVertexHelper& vh) override;
};
