// Makes a child camera follow its parent camera's projection.
#pragma once
#include "engine/Camera.h"

class CopyCameraParent : public Behaviour {
public:
    void Awake() override;
    void LateUpdate() override;

private:
    Camera* parentCamera_ = nullptr;
    Camera* camera_ = nullptr;
};
