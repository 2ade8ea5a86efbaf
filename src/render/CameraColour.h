// Sets its camera's clear colour to the palette's background colour once, when first active.
#pragma once
#include "engine/Camera.h"

class CameraColour : public Behaviour {
public:
    void Awake() override { cam_ = GetGameObject()->GetComponent<Camera>(); }
    void Start() override;

private:
    Camera* cam_ = nullptr;
};
