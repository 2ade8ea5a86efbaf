// The interface of a state of a stack-based state machine.
#pragma once
#include <string>

class IFSMState {
public:
    virtual ~IFSMState() = default;
    virtual void Enter() = 0;
    virtual void Update() = 0;
    // Every frame while another state is on top of this one.
    virtual void UnfocusedUpdate() = 0;
    virtual void Exit() = 0;
    // Another state was pushed on top of this one.
    virtual void LostFocus() = 0;
    // The state on top of this one was popped.
    virtual void GainedFocus() = 0;
    // The name shown in diagnostics of the stack.
    virtual std::string ToString() const = 0;
};
