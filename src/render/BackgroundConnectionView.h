// A background bar: draws the board view's shared bar mesh (its MeshRenderer must be added first).
#pragma once
#include "engine/Mesh.h"

class BackgroundConnectionView : public Behaviour {
public:
    void Awake() override;

private:
    MeshRenderer* meshFilter_ = nullptr;
};
