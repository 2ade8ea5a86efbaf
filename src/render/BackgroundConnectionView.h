// A background bar: draws the board view's shared bar mesh (its MeshRenderer must be added first).
#pragma once
#include "engine/Mesh.h"

#include <memory>

class BackgroundConnectionView : public Behaviour {
public:
    explicit BackgroundConnectionView(std::shared_ptr<Mesh> mesh) : mesh_(std::move(mesh)) {}
    void Awake() override;

private:
    std::shared_ptr<Mesh> mesh_;
    MeshRenderer* meshFilter_ = nullptr;
};
