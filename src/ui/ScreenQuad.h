// A translucent quad that covers the game camera's whole view, for overlays.
#pragma once
#include "engine/Maths.h"
#include "engine/Scene.h"

class MeshRenderer;

// Rebuilt after every frame's updates, so it follows the camera's fits and the window's size.
class ScreenQuad : public Behaviour {
public:
    Color colour{0, 0, 0, 0.6f};

    void SetSortingOrder(int order);
    MeshRenderer* renderer() const { return _Renderer; }

    void Awake() override;
    void LateUpdate() override;
    void Rebuild();

private:
    MeshRenderer* _Renderer = nullptr;
};
