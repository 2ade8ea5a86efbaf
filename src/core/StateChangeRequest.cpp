// The pending state change and the line for a second one in the same frame.
#include "core/StateChangeRequest.h"

#include "core/EventState.h"
#include "engine/Log.h"

bool StateChangeRequest::Request(int pops, EventState* push) {
    if (pending_) {
        Log::Info("Tried to push/pop multiple states in one frame.");
        return false;
    }
    pending_ = true;
    pops_ = pops;
    push_ = push;
    return true;
}

void StateChangeRequest::Apply(FiniteStateMachine& fsm) {
    if (!pending_) return;
    for (int i = 0; i < pops_; ++i) fsm.PopState();
    if (push_) fsm.PushState(push_);
    Clear();
}

void StateChangeRequest::Clear() {
    pending_ = false;
    pops_ = 0;
    push_ = nullptr;
}
