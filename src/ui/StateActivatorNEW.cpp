// Showing an object with its state.
#include "ui/StateActivatorNEW.h"

#include "ui/UIGroupAlpha.h"

// Ties an object's visibility to one game state: four state events lead to UpdateState, which
// switches alpha, active flag and position together. Bind must run before the events can matter,
// and OnDestroy removes the same four subscriptions from the same state.
void StateActivatorNEW::Bind(GSM::GameState state) {
    _ActiveState = state;
    _canvas_group = gameObject()->GetComponent<UIGroupAlpha>();
    EventState& s = GSM::Instance()->GetState(state);
    s.SubscribeEnter(this, &StateActivatorNEW::OnEnter);
    s.SubscribeGainedFocus(this, &StateActivatorNEW::OnEnter);
    s.SubscribeExit(this, &StateActivatorNEW::OnExit);
    s.SubscribeLostFocus(this, &StateActivatorNEW::OnLostFocus);
    _bound = true;
    // Must be read before UpdateState, which may park the object: read afterwards, the parked
    // position would become the one it returns to.
    _start_pos = transform().localPosition;
    // The state may already be current, in which case its enter event has passed and would not
    // show the object.
    UpdateState(GSM::Instance()->CurrentState() == &s);
}

void StateActivatorNEW::OnDestroy() {
    // Without a Bind there is nothing to unsubscribe, and at shutdown the manager may be gone
    // first.
    if (!_bound || !GSM::Exists()) return;
    EventState& s = GSM::Instance()->GetState(_ActiveState);
    s.UnsubscribeEnter(this, &StateActivatorNEW::OnEnter);
    s.UnsubscribeGainedFocus(this, &StateActivatorNEW::OnEnter);
    s.UnsubscribeExit(this, &StateActivatorNEW::OnExit);
    s.UnsubscribeLostFocus(this, &StateActivatorNEW::OnLostFocus);
}

void StateActivatorNEW::OnLostFocus() {
    if (disableOnLostFocus) UpdateState(false);
}

void StateActivatorNEW::UpdateState(bool on) {
    _on = on;
    if (_canvas_group) _canvas_group->alpha = on ? 1.0f : 0.0f;
    gameObject()->SetActive(on);
    transform().localPosition = on ? _start_pos : _offscreen_pos;
}
