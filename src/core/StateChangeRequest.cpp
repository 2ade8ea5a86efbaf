// The pending state change and the line for a second one in the same frame.
#include "core/StateChangeRequest.h"

#include "core/EventState.h"
#include "engine/Log.h"

bool StateChangeRequest::Request(int pops, EventState* push) {
    if (_Pending) {
        Log::Info("Tried to push/pop multiple states in one frame.");
        return false;
    }
    _Pending = true;
    _Pops = pops;
    _Push = push;
    return true;
}

void StateChangeRequest::Apply(FiniteStateMachine& fsm) {
    if (!_Pending) return;
    for (int i = 0; i < _Pops; ++i) fsm.PopState();
    if (_Push) fsm.PushState(_Push);
    Clear();
}

void StateChangeRequest::Clear() {
    _Pending = false;
    _Pops = 0;
    _Push = nullptr;
}
