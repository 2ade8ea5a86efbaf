// The state-bound sliding panel.
#include "ui/PanelSlideNEW.h"

#include "ui/UIRect.h"

// Ties a panel's position to a game state. Bind finds or adds the rectangle, parks it out of view
// and subscribes both slides to the state's events. Slide then moves the rectangle by tween, and
// does nothing until Bind has supplied it.
void PanelSlideNEW::Bind(GSM::GameState state) {
    rt = gameObject()->GetComponent<UIRect>();
    if (!rt) rt = gameObject()->AddComponent<UIRect>();
    _ActiveState = state;
    _pos_onscreen = {0, 0};
    // A panel 200 units high waits at y = 200 and slides to y = 0.
    _pos_offscreen = {0, rt->size().y};
    rt->anchoredPosition = _pos_offscreen;
    rt->ApplyLayout();
    EventState& s = GSM::Instance()->GetState(state);
    s.SubscribeEnter(this, &PanelSlideNEW::AnimateIn);
    s.SubscribeGainedFocus(this, &PanelSlideNEW::AnimateIn);
    s.SubscribeExit(this, &PanelSlideNEW::AnimateOut);
    s.SubscribeLostFocus(this, &PanelSlideNEW::AnimateOut);
    _bound = true;
}

void PanelSlideNEW::OnDestroy() {
    // Without a Bind there is nothing to undo, and the manager may be destroyed before the panel.
    if (!_bound || !GSM::Exists()) return;
    EventState& s = GSM::Instance()->GetState(_ActiveState);
    s.UnsubscribeEnter(this, &PanelSlideNEW::AnimateIn);
    s.UnsubscribeGainedFocus(this, &PanelSlideNEW::AnimateIn);
    s.UnsubscribeExit(this, &PanelSlideNEW::AnimateOut);
    s.UnsubscribeLostFocus(this, &PanelSlideNEW::AnimateOut);
}

void PanelSlideNEW::AnimateIn() {
    Slide(_pos_onscreen, false);
}

void PanelSlideNEW::AnimateOut() {
    Slide(_pos_offscreen, true);
}

void PanelSlideNEW::Slide(Vector2 to, bool hiding) {
    if (!rt) return;
    // The old tween has to stop before the new one starts, or both would write the position.
    _tweener.Kill();
    const Vector3 from{rt->anchoredPosition.x, rt->anchoredPosition.y, 0};
    _tweener = Tweens::To(from, Vector3(to.x, to.y, 0), SLIDE_TIME,
                          [this](Vector3 p) {
                              rt->anchoredPosition = {p.x, p.y};
                              rt->ApplyLayout();
                          })
                   .SetEase(Ease::InOutCubic)
                   .SetLink(this);
    // Only a slide out reports its end; a slide in finishes silently.
    if (hiding) _tweener.OnComplete([this] { EventHideAnimFinished.Invoke(); });
}
