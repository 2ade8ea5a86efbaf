// Event-forwarding states.
#include "core/EventState.h"

// Resets each list pointer, so an Invoke already running still finishes its own list.
void EventState::CleanUpEvents() {
    eventEnter.Clear();
    eventUpdate.Clear();
    eventExit.Clear();
    eventGainedFocus.Clear();
    eventLostFocus.Clear();
    eventUnfocusedUpdate.Clear();
}
