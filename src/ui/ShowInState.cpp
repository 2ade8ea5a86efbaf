// Showing an object with its state.
#include "ui/ShowInState.h"

#include "ui/UIGroupAlpha.h"

// Ties an object's visibility to one screen's enter, exit and focus events. Bind subscribes, saves
// the resting position and applies the current state at once; after that the events switch the
// object through UpdateState, and OnDestroy undoes the subscriptions.
void ShowInState::Bind(std::string_view screen) {
    activeState_ = screen;
    canvasGroup_ = GetGameObject()->GetComponent<UIGroupAlpha>();
    EventState& s = ScreenStack::Instance()->GetState(screen);
    s.SubscribeEnter(this, &ShowInState::OnEnter);
    s.SubscribeGainedFocus(this, &ShowInState::OnEnter);
    s.SubscribeExit(this, &ShowInState::OnExit);
    s.SubscribeLostFocus(this, &ShowInState::OnLostFocus);
    bound_ = true;
    // Must come before UpdateState, which may move the object to the parking position.
    startPos_ = GetTransform().localPosition;
    // The screen may already be current when binding, with its enter event past.
    UpdateState(ScreenStack::Instance()->CurrentState() == &s);
}

void ShowInState::OnDestroy() {
    if (!bound_ || !ScreenStack::Exists()) return;
    EventState& s = ScreenStack::Instance()->GetState(activeState_);
    s.UnsubscribeEnter(this, &ShowInState::OnEnter);
    s.UnsubscribeGainedFocus(this, &ShowInState::OnEnter);
    s.UnsubscribeExit(this, &ShowInState::OnExit);
    s.UnsubscribeLostFocus(this, &ShowInState::OnLostFocus);
}

void ShowInState::OnLostFocus() {
    if (disableOnLostFocus) UpdateState(false);
}

void ShowInState::UpdateState(bool on) {
    on_ = on;
    if (canvasGroup_) canvasGroup_->alpha = on ? 1.0f : 0.0f;
    GetGameObject()->SetActive(on);
    GetTransform().localPosition = on ? startPos_ : offscreenPos_;
}
