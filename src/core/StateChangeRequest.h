// One state change per frame: a state machine's pending pops and push, applied after its states' updates.
#pragma once
#include "core/FiniteStateMachine.h"

class EventState;

// The game-state manager and level play each keep one. A request made while another is pending in the
// same frame is dropped with an information line, so two screens reacting to one press cannot both move
// the stack.
class StateChangeRequest {
public:
    // Pops `pops` states, then pushes `push` when it is not null; false when the frame has one already.
    bool Request(int pops, EventState* push);
    bool Pending() const { return pending_; }
    // Applies the pending change to the machine, if any.
    void Apply(FiniteStateMachine& fsm);
    // Forgets the pending change.
    void Clear();

private:
    bool pending_ = false;
    int pops_ = 0;
    EventState* push_ = nullptr;
};
