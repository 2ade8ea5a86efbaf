// Subscriptions to state events, remembered so they can be undone: the one way screens and views subscribe.
#pragma once
#include "core/EventState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// Subscribes lambdas to EventState lists and removes exactly those again (Unbind, or the owner's
// destruction for states that outlive it: call Unbind in OnDestroy). Level play empties its
// stage lists when the Game state is left, so stage bindings are dropped (Forget) rather than removed.
// Destroying the binding silences its lambdas without touching the states, which may be gone already.
class StateBinding {
public:
    enum class On { Enter, Update, Exit, GainedFocus, LostFocus, UnfocusedUpdate };
    StateBinding() = default;
    StateBinding(const StateBinding&) = delete;
    StateBinding& operator=(const StateBinding&) = delete;
    ~StateBinding() { *alive_ = false; }

    // Nothing happens for a missing state.
    void Bind(EventState* state, On on, std::function<void()> fn);
    // A screen's state: entering it or getting the focus back runs enter, its updates run update, and
    // leaving it or losing the focus to a state above runs exit.
    void BindScreen(EventState* state, const std::function<void()>& enter, std::function<void()> update,
                    const std::function<void()>& exit);
    void Unbind();
    void Forget() { entries_.clear(); }

private:
    struct Entry {
        EventState* state;
        On on;
        uint64_t token;
    };
    std::vector<Entry> entries_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
