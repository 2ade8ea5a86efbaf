// Lifts a text a little whenever the current language is not English, whose glyphs sit lower.
#pragma once
#include "engine/Localization.h"
#include "engine/Maths.h"
#include "engine/Scene.h"

class LocOffset : public Behaviour {
public:
    // The text is placed in screen pixels rather than world units.
    bool screenspace = false;
    static constexpr float kOffset = 0.03f;
    static constexpr float kScreenspaceOffset = 3.0f;

    void Awake() override;
    ~LocOffset() override;
    // Puts the text where the current language wants it.
    void Apply();

private:
    Vector3 startingLocalPosition_;
    Vector3 offsetLocalPosition_;
    Localization::ListenerId listener_ = 0;
};
