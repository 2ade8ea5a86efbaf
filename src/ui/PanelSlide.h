// A panel that slides down into view while a screen is on top of the screen stack and back up after.
#pragma once
#include "core/Delegates.h"
#include "core/ScreenStack.h"
#include "engine/Tween.h"

#include <functional>
#include <string>
#include <string_view>

class UIRect;

// On an anchored rectangle (usually under the screen canvas, anchored to the top). Bind() is the
// creation step: the panel waits one panel height above its place, and follows the state's enter and
// gained focus (slide in) and exit and lost focus (slide out, then EventHideAnimFinished). A slide
// started while another runs stops that one and goes on from where the panel is.
class PanelSlide : public Behaviour {
public:
    static constexpr float kSlideTime = 0.45f;

    VoidDelegate eventHideAnimFinished;
    // Whether slides take their time (the Screen slides setting); when it says no, the panel is in its
    // place, or gone, in the frame the state changes. Unset: always.
    std::function<bool()> moves;

    // The screen by its registered name.
    void Bind(std::string_view screen);
    bool IsAnimating() const { return tweener_.IsActive(); }
    void AnimateIn();
    void AnimateOut();

    void OnDestroy() override;

private:
    void Slide(Vector2 to, bool hiding);
    std::string activeState_;
    bool bound_ = false;
    Tween tweener_;
    UIRect* rt_ = nullptr;
    Vector2 posOffscreen_, posOnscreen_;
};
