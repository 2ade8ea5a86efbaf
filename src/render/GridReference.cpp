// Reference-grid mapping to the canvas, and grid-pinned interface elements.
#include "render/GridReference.h"

#include "render/GameView.h"
#include "render/TavoGrid.h"
#include "render/UIGridPositionNEW.h"

// Converts grid cells to positions on a centred board and then to canvas offsets through the game
// camera, and pins interface elements to either that reference grid or the live board.
void GridReference::Awake() {
    _grid_mat = Matrix4x4::identity();
    _grid_mat.At(0, 0) = float(grid_size.x) * 0.5f;
    _grid_mat.At(1, 1) = float(grid_size.y) * 0.5f;
}

Vector3 GridReference::GridToWorld(Vector3 a_GridPos) const {
    const float sx = float(grid_size.x > 0 ? grid_size.x : 1), sy = float(grid_size.y > 0 ? grid_size.y : 1);
    // Cell centres land one unit apart with y growing downwards: on a 4 by 8 grid, cell (0, 0)
    // gives (-0.75, 0.875), which the matrix scales to (-1.5, 3.5).
    const Vector3 n(1.0f / sx + a_GridPos.x * (2.0f / sx) - 1.0f,
                    1.0f - (1.0f / sy + a_GridPos.y * (2.0f / sy)), a_GridPos.z);
    return _grid_mat.MultiplyPoint3x4(n);
}

Vector3 GridReference::WorldToScreen(Vector3 world_pos) const {
    Camera* cam = TavoGrid::Exists() ? TavoGrid::Instance()->GetCamera() : Camera::main();
    if (!cam) return Vector3::zero();
    // Viewport 0.5 becomes canvas 0, so x 0.75 on a 1080 wide canvas gives 270.
    const Vector3 v = cam->WorldToViewportPoint(world_pos);
    const float w = canvas_size.x, h = canvas_size.y;
    return {v.x * w - w / 2, v.y * h - h / 2, 0};
}

void UIGridPositionNEW::ForceUpdate() {
    Vector3 target;
    if (use_grid_reference && grid_reference) {
        target = grid_reference->GridToScreen(gridPosition);
    } else {
        target = TavoGrid::Instance()->GridToWorld(gridPosition);
        if (GameView::Exists()) target += GameView::Instance()->transform().localPosition;
    }
    target.z = transform().localPosition->z;
    if (!(transform().localPosition == target)) transform().localPosition = target;
}
