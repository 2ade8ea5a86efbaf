// Token bookkeeping for the views' state subscriptions.
#include "core/StateBinding.h"

namespace {
VoidDelegate& ListOf(EventState* s, StateBinding::On on) {
    switch (on) {
    case StateBinding::On::Enter:
        return s->eventEnter;
    case StateBinding::On::Update:
        return s->eventUpdate;
    case StateBinding::On::Exit:
        return s->eventExit;
    case StateBinding::On::GainedFocus:
        return s->eventGainedFocus;
    case StateBinding::On::LostFocus:
        return s->eventLostFocus;
    case StateBinding::On::UnfocusedUpdate:
        return s->eventUnfocusedUpdate;
    }
    return s->eventExit;
}
} // namespace

void StateBinding::Bind(EventState* state, On on, std::function<void()> fn) {
    if (!state) return;
    // The lambda holds its own share of the alive flag, so the flag can still be read after the
    // binding is destroyed; the list entry stays but does nothing.
    auto guarded = [alive = alive_, fn = std::move(fn)] {
        if (*alive) fn();
    };
    entries_.push_back({state, on, ListOf(state, on).Add(std::move(guarded))});
}

void StateBinding::BindScreen(EventState* state, const std::function<void()>& enter,
                              std::function<void()> update, const std::function<void()>& exit) {
    // enter and exit are each bound twice, so they are copied; update is bound once and can be
    // moved.
    Bind(state, On::Enter, enter);
    Bind(state, On::GainedFocus, enter);
    Bind(state, On::Update, std::move(update));
    Bind(state, On::Exit, exit);
    Bind(state, On::LostFocus, exit);
}

void StateBinding::Unbind() {
    // Each entry's state is dereferenced here, so all of them must still exist. The token picks
    // out this binding's own subscription and leaves others in the list alone.
    for (const Entry& e : entries_) ListOf(e.state, e.on).Remove(e.token);
    entries_.clear();
}
