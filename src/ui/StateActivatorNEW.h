// Shows an object only while a given state of the game-state manager is active.
#pragma once
#include "core/GSM.h"
#include "engine/Maths.h"

class UIGroupAlpha;

// Bind() is the creation step (the state is the scene's choice). On: group alpha 1, the object active
// and at the position it had when bound; off: alpha 0, inactive, parked far away. Entering or regaining
// the state turns it on, leaving it turns it off, losing the focus turns it off only when
// disableOnLostFocus is set (so an overlay pushed on top can leave it in view).
class StateActivatorNEW : public Behaviour {
public:
    bool disableOnLostFocus = true;

    void Bind(GSM::GameState state);
    void UpdateState(bool on);
    bool isOn() const { return _on; }
    GSM::GameState state() const { return _ActiveState; }

    void OnDestroy() override;

private:
    void OnEnter() { UpdateState(true); }
    void OnExit() { UpdateState(false); }
    void OnLostFocus();
    GSM::GameState _ActiveState = GSM::GameState::Menu;
    bool _bound = false, _on = false;
    Vector3 _start_pos;
    Vector3 _offscreen_pos{-5000, -5000, -5000};
    UIGroupAlpha* _canvas_group = nullptr;
};
