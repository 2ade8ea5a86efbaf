// Sets its camera's clear colour to the palette's positive colour once, when first active.
#pragma once
#include "engine/Camera.h"

class CameraBorderColour : public Behaviour {
public:
    void Awake() override { _Cam = gameObject()->GetComponent<Camera>(); }
    void Start() override;

private:
    Camera* _Cam = nullptr;
};
