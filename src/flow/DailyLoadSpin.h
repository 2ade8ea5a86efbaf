// The daily screen's loading cursor: a triangle that turns a third of a circle every second.
#pragma once
#include "core/StateBinding.h"
#include "engine/Scene.h"
#include "engine/Tween.h"

// Put it on the cursor's object. Entering or regaining the daily screen starts the turn; leaving it
// or losing the focus rewinds the cursor to upright and stops.
class DailyLoadSpin : public Behaviour {
public:
    static constexpr float kPause = 0.5f;
    static constexpr float kTurnTime = 0.5f;
    static constexpr float kTurnDegrees = 119.988f;

    bool IsTurning() const { return cursorAnimation_.IsPlaying(); }

    void Awake() override;
    void OnDestroy() override;

private:
    void Play();
    void Rewind();
    Tween cursorAnimation_;
    StateBinding binding_;
};
