// A background tile: draws the board view's shared diamond mesh (its MeshRenderer must be added first).
#pragma once
#include "engine/Mesh.h"

#include <memory>

class BackgroundCellView : public Behaviour {
public:
    explicit BackgroundCellView(std::shared_ptr<Mesh> mesh) : mesh_(std::move(mesh)) {}
    void Awake() override;

private:
    std::shared_ptr<Mesh> mesh_;
    MeshRenderer* meshFilter_ = nullptr;
};
