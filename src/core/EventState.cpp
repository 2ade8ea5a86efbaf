// Event-forwarding states.
#include "core/EventState.h"

// Drops every subscriber; an invocation already under way still finishes its own list.
void EventState::CleanUpEvents() {
    EventEnter.Clear();
    EventUpdate.Clear();
    EventExit.Clear();
    EventGainedFocus.Clear();
    EventLostFocus.Clear();
    EventUnfocusedUpdate.Clear();
}
