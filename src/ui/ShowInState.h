// Shows an object only while a given screen is on top of the screen stack.
#pragma once
#include "core/ScreenStack.h"
#include "engine/Maths.h"

#include <string>
#include <string_view>

class UIGroupAlpha;

// Bind() is the creation step (the state is the scene's choice). On: group alpha 1, the object active
// and at the position it had when bound; off: alpha 0, inactive, parked far away. Entering or regaining
// the state turns it on, leaving it turns it off, losing the focus turns it off only when
// disableOnLostFocus is set (so an overlay pushed on top can leave it in view).
class ShowInState : public Behaviour {
public:
    bool disableOnLostFocus = true;

    // The screen by its registered name.
    void Bind(std::string_view screen);
    void UpdateState(bool on);
    bool IsOn() const { return on_; }
    const std::string& GetState() const { return activeState_; }

    void OnDestroy() override;

private:
    void OnEnter() { UpdateState(true); }
    void OnExit() { UpdateState(false); }
    void OnLostFocus();
    std::string activeState_;
    bool bound_ = false, on_ = false;
    Vector3 startPos_;
    Vector3 offscreenPos_{-5000, -5000, -5000};
    UIGroupAlpha* canvasGroup_ = nullptr;
};
