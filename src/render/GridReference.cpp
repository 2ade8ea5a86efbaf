// Reference-grid mapping to the canvas, and grid-pinned interface elements.
#include "render/GridReference.h"

#include "render/GameView.h"
#include "render/GridLayout.h"
#include "render/PinToGrid.h"
#include "render/RenderHooks.h"

// Places things by grid position: GridToWorld turns a cell into a world point, WorldToScreen takes
// that through the camera to canvas units, and PinToGrid moves its element to the result or to a
// place on the board's own grid. The scale matrix is filled here from gridSize, so Awake must
// precede GridToWorld, and a later size change would not reach the matrix.
void GridReference::Awake() {
    gridMat_ = Matrix4x4::Identity();
    gridMat_.At(0, 0) = float(gridSize.x) * 0.5f;
    gridMat_.At(1, 1) = float(gridSize.y) * 0.5f;
}

Vector3 GridReference::GridToWorld(Vector3 gridPos) const {
    // A size of zero or less counts as 1 to avoid dividing by zero.
    const float sx = float(gridSize.x > 0 ? gridSize.x : 1), sy = float(gridSize.y > 0 ? gridSize.y : 1);
    // Cell centres are spread over -1 to 1, with y flipped so that row 0 is at the top. With 4
    // columns, x = 0 gives -0.75 and x = 3 gives 0.75; the matrix doubles these to -1.5 and 1.5,
    // so cells lie one unit apart around the origin.
    const Vector3 n(1.0f / sx + gridPos.x * (2.0f / sx) - 1.0f, 1.0f - (1.0f / sy + gridPos.y * (2.0f / sy)),
                    gridPos.z);
    return gridMat_.MultiplyPoint3x4(n);
}

Vector3 GridReference::WorldToScreen(Vector3 worldPos) const {
    const GridLayout* grid = RenderHooks::Get().grid;
    Camera* cam = grid ? grid->GetCamera() : Camera::Main();
    if (!cam) return Vector3::Zero();
    const Vector3 v = cam->WorldToViewportPoint(worldPos);
    const float w = canvasSize.x, h = canvasSize.y;
    // Viewport 0.5 becomes 0, the canvas centre; at a width of 1080, viewport 1 becomes 540.
    return {v.x * w - w / 2, v.y * h - h / 2, 0};
}

void PinToGrid::ForceUpdate() {
    Vector3 target;
    if (useGridReference && gridReference) {
        target = gridReference->GridToScreen(gridPosition);
    } else {
        const RenderHooks& hooks = RenderHooks::Get();
        if (!hooks.grid) return;
        target = hooks.grid->GridToWorld(gridPosition);
        if (hooks.boardView) target += hooks.boardView->GetTransform().localPosition;
    }
    // The element keeps its own depth, since the target's z comes from the mapping.
    target.z = GetTransform().localPosition->z;
    if (!(GetTransform().localPosition == target)) GetTransform().localPosition = target;
}
