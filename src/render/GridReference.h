// A fixed reference grid mapped onto the interface canvas, for widgets placed by grid position.
#pragma once
#include "core/IntVector2.h"
#include "engine/Maths.h"
#include "engine/Scene.h"

// Scene set-up: set grid_size and canvas_size (the interface canvas in canvas units) before or at
// creation. Positions are returned relative to the canvas centre.
class GridReference : public Behaviour {
public:
    IntVector2 grid_size{4, 8};
    Vector2 canvas_size{1080, 1920};
    float grid_to_screen_unit = 1;

    Vector3 GridToWorld(int a_X, int a_Y) const { return GridToWorld(Vector3(float(a_X), float(a_Y), 0)); }
    Vector3 GridToWorld(IntVector2 a_GridPos) const { return GridToWorld(a_GridPos.x, a_GridPos.y); }
    Vector3 GridToWorld(Vector3 a_GridPos) const;
    // Canvas position, relative to its centre, of a world position seen through the game camera.
    Vector3 WorldToScreen(Vector3 world_pos) const;
    Vector3 GridToScreen(Vector2 grid) const {
        return WorldToScreen(GridToWorld(Vector3(grid.x, grid.y, 0)));
    }

    void Awake() override;

private:
    Matrix4x4 _grid_mat;
};
