// A panel that slides down into view while a state of the game-state manager is active and back up after.
#pragma once
#include "core/Delegates.h"
#include "core/GSM.h"
#include "engine/Tween.h"

class UIRect;

// On an anchored rectangle (usually under the screen canvas, anchored to the top). Bind() is the
// creation step: the panel waits one panel height above its place, and follows the state's enter and
// gained focus (slide in) and exit and lost focus (slide out, then EventHideAnimFinished). A slide
// started while another runs stops that one and goes on from where the panel is.
class PanelSlideNEW : public Behaviour {
public:
    static constexpr float SLIDE_TIME = 0.45f;

    VoidDelegate EventHideAnimFinished;

    void Bind(GSM::GameState state);
    bool isAnimating() const { return _tweener.IsActive(); }
    void AnimateIn();
    void AnimateOut();

    void OnDestroy() override;

private:
    void Slide(Vector2 to, bool hiding);
    GSM::GameState _ActiveState = GSM::GameState::Menu;
    bool _bound = false;
    Tween _tweener;
    UIRect* rt = nullptr;
    Vector2 _pos_offscreen, _pos_onscreen;
};
