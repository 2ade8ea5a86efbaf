// The stack-based state machine.
#include "core/FiniteStateMachine.h"

#include "engine/Log.h"

#include <algorithm>

// Runs the states' callbacks in the middle of each stack change, so their order matters: Exit runs
// while the state is still on the stack, Enter and GainedFocus once it is the top. A null state is
// logged and leaves the stack as it was.
void FiniteStateMachine::FSMUpdate() {
    if (stateStack_.empty()) return;
    stateStack_.Peek()->Update();
    // The count is re-read on every step: a callback may change the stack.
    for (int i = 0; i < Count() - 1; ++i) {
        IFSMState* s = stateStack_[size_t(i)];
        s->UnfocusedUpdate();
    }
}

void FiniteStateMachine::NewState(IFSMState* state) {
    if (!state) {
        Log::Error("FiniteStateMachine: NewState without a state.");
        return;
    }
    while (!stateStack_.empty()) {
        stateStack_.Peek()->Exit();
        stateStack_.Pop();
    }
    stateStack_.Push(state);
    state->Enter();
}

void FiniteStateMachine::PushState(IFSMState* state) {
    if (!state) {
        Log::Error("FiniteStateMachine: PushState without a state.");
        return;
    }
    // Peek gives nullptr on an empty stack, so the first push sends no LostFocus.
    if (IFSMState* top = stateStack_.Peek()) top->LostFocus();
    stateStack_.Push(state);
    state->Enter();
}

IFSMState* FiniteStateMachine::PopState() {
    if (stateStack_.empty()) return nullptr;
    IFSMState* top = stateStack_.Peek();
    top->Exit();
    stateStack_.Pop();
    if (IFSMState* now = stateStack_.Peek()) now->GainedFocus();
    // Still valid after the pop, because the stack never owned the state.
    return top;
}

bool FiniteStateMachine::HasState(const IFSMState* state) const {
    return std::find(stateStack_.begin(), stateStack_.end(), state) != stateStack_.end();
}

std::string FiniteStateMachine::BuildStateStackString() const {
    std::string out;
    for (IFSMState* s : stateStack_) out += s->ToString() + "->";
    return out;
}
