// The root of an interface: a world canvas pinned to the board, or a reference canvas over the screen.
#pragma once
#include "engine/Scene.h"

class UIRect;

// World: one unit is one world unit (a board cell); it stays at the origin so grid-pinned children
// (PinToGrid) land on their cells and slide with the board view. Its rectangle is the view.
// Screen: REFERENCE_HEIGHT units tall and as wide as the aspect makes it, centred on the game
// camera and scaled to fill its view whatever the camera's size, for elements anchored to the
// screen's edges (borders, the start-up screen).
class UICanvas : public Behaviour {
public:
    enum class Mode { World, Screen };
    static constexpr float kReferenceHeight = 720;

    Mode mode = Mode::World;

    UIRect* RectTransform() const { return rect_; }
    // Screen canvas: reference units per world unit; world canvas: 1.
    float UnitsPerWorld() const;
    void Refresh();

    void Awake() override;
    void LateUpdate() override { Refresh(); }

private:
    UIRect* rect_ = nullptr;
};
