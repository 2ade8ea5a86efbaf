// The state-bound sliding panel.
#include "ui/PanelSlide.h"

#include "ui/UIRect.h"

// Slides a panel between two anchored positions as a screen state changes. Bind places it off
// screen and subscribes; enter and gained focus lead to AnimateIn, exit and lost focus to
// AnimateOut, and both go through Slide, which owns the single tween. Nothing moves on state
// changes until Bind has run.
void PanelSlide::Bind(std::string_view screen) {
    rt_ = GetGameObject()->GetComponent<UIRect>();
    if (!rt_) rt_ = GetGameObject()->AddComponent<UIRect>();
    activeState_ = screen;
    posOnscreen_ = {0, 0};
    // The height is read once, here: a panel 200 high waits at y = 200, and a later resize does
    // not change that.
    posOffscreen_ = {0, rt_->size().y};
    rt_->anchoredPosition = posOffscreen_;
    rt_->ApplyLayout();
    EventState& s = ScreenStack::Instance()->GetState(screen);
    s.SubscribeEnter(this, &PanelSlide::AnimateIn);
    s.SubscribeGainedFocus(this, &PanelSlide::AnimateIn);
    s.SubscribeExit(this, &PanelSlide::AnimateOut);
    s.SubscribeLostFocus(this, &PanelSlide::AnimateOut);
    bound_ = true;
}

void PanelSlide::OnDestroy() {
    // An unbound panel has no state name to look up, and the screen stack may already be gone at
    // teardown.
    if (!bound_ || !ScreenStack::Exists()) return;
    EventState& s = ScreenStack::Instance()->GetState(activeState_);
    s.UnsubscribeEnter(this, &PanelSlide::AnimateIn);
    s.UnsubscribeGainedFocus(this, &PanelSlide::AnimateIn);
    s.UnsubscribeExit(this, &PanelSlide::AnimateOut);
    s.UnsubscribeLostFocus(this, &PanelSlide::AnimateOut);
}

void PanelSlide::AnimateIn() {
    Slide(posOnscreen_, false);
}

void PanelSlide::AnimateOut() {
    Slide(posOffscreen_, true);
}

void PanelSlide::Slide(Vector2 to, bool hiding) {
    if (!rt_) return;
    tweener_.Kill();
    // Starting from the present position avoids a jump: a slide stopped at y = 80 goes on from 80,
    // over the full slide time.
    const Vector3 from{rt_->anchoredPosition.x, rt_->anchoredPosition.y, 0};
    // No time is still a tween, so the end comes in this frame's tween step, after the state change.
    const float time = !moves || moves() ? kSlideTime : 0.0f;
    tweener_ = Tweens::To(from, Vector3(to.x, to.y, 0), time,
                          [this](Vector3 p) {
                              rt_->anchoredPosition = {p.x, p.y};
                              rt_->ApplyLayout();
                          })
                   .SetEase(Ease::InOutCubic)
                   .SetLink(this);
    // Attached only when hiding, so listeners do not hear of a slide in.
    if (hiding) tweener_.OnComplete([this] { eventHideAnimFinished.Invoke(); });
}
