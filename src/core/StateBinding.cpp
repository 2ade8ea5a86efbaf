// Token bookkeeping for the views' state subscriptions.
#include "core/StateBinding.h"

namespace {
// Bind and Unbind both go through this mapping, so a token is given back to the list that issued
// it.
VoidDelegate& ListOf(EventState* s, StateBinding::On on) {
    switch (on) {
    case StateBinding::On::Enter:
        return s->EventEnter;
    case StateBinding::On::Update:
        return s->EventUpdate;
    case StateBinding::On::Exit:
        return s->EventExit;
    case StateBinding::On::GainedFocus:
        return s->EventGainedFocus;
    case StateBinding::On::LostFocus:
        return s->EventLostFocus;
    case StateBinding::On::UnfocusedUpdate:
        return s->EventUnfocusedUpdate;
    }
    return s->EventExit;
}
} // namespace

void StateBinding::Bind(EventState* state, On on, std::function<void()> fn) {
    if (!state) return;
    // The lambda holds its own share of the flag and can still read it after the binding is
    // destroyed. By then it is false, and fn, whose captures may be dangling, is skipped.
    auto guarded = [alive = _Alive, fn = std::move(fn)] {
        if (*alive) fn();
    };
    _Entries.push_back({state, on, ListOf(state, on).Add(std::move(guarded))});
}

void StateBinding::BindScreen(EventState* state, const std::function<void()>& enter,
                              std::function<void()> update, const std::function<void()>& exit) {
    Bind(state, On::Enter, enter);
    Bind(state, On::GainedFocus, enter);
    Bind(state, On::Update, std::move(update));
    Bind(state, On::Exit, exit);
    Bind(state, On::LostFocus, exit);
}

void StateBinding::Unbind() {
    // Reaches into each state, so they must still exist here. Clearing afterwards makes a second
    // call do nothing.
    for (const Entry& e : _Entries) ListOf(e.state, e.on).Remove(e.token);
    _Entries.clear();
}
