// A background tile: draws the board view's shared diamond mesh (its MeshRenderer must be added first).
#pragma once
#include "engine/Mesh.h"

class BackgroundCellView : public Behaviour {
public:
    void Awake() override;

private:
    MeshRenderer* meshFilter_ = nullptr;
};
