// Pins an interface element to a grid position, following the board view as it slides.
#pragma once
#include "engine/Maths.h"
#include "engine/Scene.h"

class GridReference;

// Applied after all per-frame updates of every frame, or at once with ForceUpdate. The element keeps
// its own local z. It follows the grid mapping and board view handed to RenderHooks (none: it stays).
class PinToGrid final : public Behaviour {
public:
    Vector2 gridPosition;
    bool useGridReference = false;
    GridReference* gridReference = nullptr;

    void ForceUpdate();
    void LateUpdate() override { ForceUpdate(); }
};
