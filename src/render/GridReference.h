// A fixed reference grid mapped onto the interface canvas, for widgets placed by grid position.
#pragma once
#include "core/IntVector2.h"
#include "engine/Maths.h"
#include "engine/Scene.h"

// Scene set-up: set grid_size and canvas_size (the interface canvas in canvas units) before or at
// creation. Positions are returned relative to the canvas centre, seen through the camera of the grid
// mapping handed to RenderHooks (none: the main camera).
class GridReference : public Behaviour {
public:
    IntVector2 gridSize{4, 8};
    Vector2 canvasSize{1080, 1920};
    float gridToScreenUnit = 1;

    Vector3 GridToWorld(int x, int y) const { return GridToWorld(Vector3(float(x), float(y), 0)); }
    Vector3 GridToWorld(IntVector2 gridPos) const { return GridToWorld(gridPos.x, gridPos.y); }
    Vector3 GridToWorld(Vector3 gridPos) const;
    // Canvas position, relative to its centre, of a world position seen through the game camera.
    Vector3 WorldToScreen(Vector3 worldPos) const;
    Vector3 GridToScreen(Vector2 grid) const {
        return WorldToScreen(GridToWorld(Vector3(grid.x, grid.y, 0)));
    }

    void Awake() override;

private:
    Matrix4x4 gridMat_;
};
