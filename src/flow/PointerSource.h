// Chooses, each frame, whether fingers or the mouse drive the touch input.
#pragma once
#include "engine/Scene.h"

// Touch screens list fingers; a desktop window only has the mouse. Before the touch input reads the
// frame, this picks the mouse while its left button is held and no finger is listed, and the fingers
// otherwise, so either kind of pointer draws paths without a setting.
class PointerSource : public Behaviour {
public:
    // Before the touch input (-20).
    int UpdateOrder() const override { return -30; }
    void Update() override;
};
