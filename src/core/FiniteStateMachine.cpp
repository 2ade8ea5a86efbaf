// The stack-based state machine.
#include "core/FiniteStateMachine.h"

#include "engine/Log.h"

#include <algorithm>

// Drives a stack of states through their callbacks, with the top one in focus. A state is pushed
// before its Enter and popped after its Exit, so during both calls Peek returns that state.
// Pushing and popping pair LostFocus with GainedFocus on the state beneath, while NewState
// replaces the whole stack without them.
void FiniteStateMachine::FSMUpdate() {
    if (_StateStack.empty()) return;
    _StateStack.Peek()->Update();
    // The count is re-read on every step: a callback may change the stack.
    for (int i = 0; i < Count() - 1; ++i) {
        IFSMState* s = _StateStack[size_t(i)];
        s->UnfocusedUpdate();
    }
}

void FiniteStateMachine::NewState(IFSMState* state) {
    if (!state) {
        Log::Error("FiniteStateMachine: NewState without a state.");
        return;
    }
    // States leave from the top down, and one uncovered on the way gets its Exit without regaining
    // focus first.
    while (!_StateStack.empty()) {
        _StateStack.Peek()->Exit();
        _StateStack.Pop();
    }
    _StateStack.Push(state);
    state->Enter();
}

void FiniteStateMachine::PushState(IFSMState* state) {
    if (!state) {
        Log::Error("FiniteStateMachine: PushState without a state.");
        return;
    }
    // Peek gives nullptr on an empty stack, so the first state pushed takes focus from nobody.
    if (IFSMState* top = _StateStack.Peek()) top->LostFocus();
    _StateStack.Push(state);
    state->Enter();
}

IFSMState* FiniteStateMachine::PopState() {
    if (_StateStack.empty()) return nullptr;
    IFSMState* top = _StateStack.Peek();
    top->Exit();
    _StateStack.Pop();
    if (IFSMState* now = _StateStack.Peek()) now->GainedFocus();
    return top;
}

bool FiniteStateMachine::HasState(const IFSMState* state) const {
    return std::find(_StateStack.begin(), _StateStack.end(), state) != _StateStack.end();
}

std::string FiniteStateMachine::BuildStateStackString() const {
    std::string out;
    for (IFSMState* s : _StateStack) out += s->ToString() + "->";
    return out;
}
