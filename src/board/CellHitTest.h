// The grid hit-test: the cell whose touch circle holds a screen point, as the camera shows the board.
#pragma once
#include "core/IntVector2.h"
#include "engine/Maths.h"

#include <functional>
#include <optional>
#include <vector>

class Camera;

// One circle of a fixed world radius around each cell centre. The circles are smaller than a cell, so a
// point between two cells hits none: a drag has to reach well into a cell to enter it.
class CellHitTest {
public:
    using Placement = std::function<Vector3(IntVector2 cell)>;

    // Circles of `radius` world units at place(cell) for every cell of a board of `size`.
    void Place(IntVector2 size, const Placement& place, float radius);
    void Clear() { circles_.clear(); }
    bool Empty() const { return circles_.empty(); }

    // The circles as the camera projects them now; CellAt tests against this projection.
    void Project(const Camera& camera);
    // The first cell, columns first, whose projected circle holds the point strictly inside; its index
    // in that order in `order` when given.
    std::optional<IntVector2> CellAt(Vector2 screen, int* order = nullptr) const;

private:
    struct Circle {
        IntVector2 cell;
        Vector3 centre;
        Vector2 screenCentre;
        float screenRadiusSq = 0;
    };
    std::vector<Circle> circles_;
    float radius_ = 0;
};
