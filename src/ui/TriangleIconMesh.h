// The triangle icon with a faded edge, like the board's triangle kind.
#pragma once
#include "ui/UIGraphic.h"

class GridReference;

// s = tri_scale * half_cell_height; the fade is four screen pixels wide (or 4 units on the screen-space
// reference grid, where s is also scaled by its grid_to_screen_unit). The outer vertices lie half the
// fade further out than the inner ones. Rebuilt when the camera changes (CameraChangedHelper).
class TriangleIconMesh : public UIGraphic {
public:
    float triScale = 1;
    bool screenspace = false;
    GridReference* screenspaceGrid = nullptr;

    // The fade distance and the scale used by the last rebuild.
    float GetFade() const { return f_; }
    float Scale() const { return s_; }

protected:
    void OnPopulateMesh(UIVertexHelper& vh) override;

private:
    float f_ = 0, s_ = 0;
};
