// The triangle icon with a faded edge, like the board's triangle kind.
#pragma once
#include "ui/UIGraphic.h"

class GridReference;

// s = tri_scale * half_cell_height; the fade is four screen pixels wide (or 4 units on the screen-space
// reference grid, where s is also scaled by its grid_to_screen_unit). The outer vertices lie half the
// fade further out than the inner ones. Rebuilt when the camera changes (CameraChangedHelper).
class TavoUIMeshTri : public UIGraphic {
public:
    float tri_scale = 1;
    bool screenspace = false;
    GridReference* screenspace_grid = nullptr;

    // The fade distance and the scale used by the last rebuild.
    float fade() const { return _f; }
    float scale() const { return _s; }

protected:
    void OnPopulateMesh(UIVertexHelper& vh) override;

private:
    float _f = 0, _s = 0;
};
