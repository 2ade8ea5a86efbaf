// A stack of states: the top one is focused and updated, the ones below get their unfocused update.
#pragma once
#include "core/BetterList.h"
#include "core/IFSMState.h"

#include <string>

// The states are not owned; index 0 is the bottom of the stack.
class FiniteStateMachine {
public:
    // Update on the top state, then UnfocusedUpdate from the bottom up to the one below the top.
    void FSMUpdate();
    // Exits and pops every state, then pushes and enters this one (no focus calls).
    void NewState(IFSMState* state);
    // LostFocus on the current top, then pushes and enters this one.
    void PushState(IFSMState* state);
    // Exit on the top, pops it, GainedFocus on the new top; nullptr and no call on an empty stack.
    IFSMState* PopState();
    IFSMState* Peek() const { return stateStack_.Peek(); }
    bool HasState(const IFSMState* state) const;
    int Count() const { return stateStack_.Count(); }
    const ListStack<IFSMState*>& GetStack() const { return stateStack_; }
    // Each state's name followed by "->", bottom first: "Menu->StageSelect->".
    std::string BuildStateStackString() const;

private:
    ListStack<IFSMState*> stateStack_;
};
