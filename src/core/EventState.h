// A state that forwards each of its operations to the callbacks subscribed to it.
#pragma once
#include "core/Delegates.h"
#include "core/FSMState.h"

#include <string>
#include <utility>

class EventState : public FSMState {
public:
    EventState() = default;
    explicit EventState(std::string a_Name) { _StateName = std::move(a_Name); }

    // Invoked in subscription order. The lists are public like events; the Subscribe/Unsubscribe pairs
    // below take the same arguments as Delegate::Add/Remove (object and member function, free
    // function, or a lambda whose returned token removes it).
    VoidDelegate EventEnter, EventUpdate, EventExit, EventGainedFocus, EventLostFocus, EventUnfocusedUpdate;

    template <class... A> decltype(auto) SubscribeEnter(A&&... a) {
        return EventEnter.Add(std::forward<A>(a)...);
    }
    template <class... A> void UnsubscribeEnter(A&&... a) { EventEnter.Remove(std::forward<A>(a)...); }
    template <class... A> decltype(auto) SubscribeUpdate(A&&... a) {
        return EventUpdate.Add(std::forward<A>(a)...);
    }
    template <class... A> void UnsubscribeUpdate(A&&... a) { EventUpdate.Remove(std::forward<A>(a)...); }
    template <class... A> decltype(auto) SubscribeExit(A&&... a) {
        return EventExit.Add(std::forward<A>(a)...);
    }
    template <class... A> void UnsubscribeExit(A&&... a) { EventExit.Remove(std::forward<A>(a)...); }
    template <class... A> decltype(auto) SubscribeGainedFocus(A&&... a) {
        return EventGainedFocus.Add(std::forward<A>(a)...);
    }
    template <class... A> void UnsubscribeGainedFocus(A&&... a) {
        EventGainedFocus.Remove(std::forward<A>(a)...);
    }
    template <class... A> decltype(auto) SubscribeLostFocus(A&&... a) {
        return EventLostFocus.Add(std::forward<A>(a)...);
    }
    template <class... A> void UnsubscribeLostFocus(A&&... a) {
        EventLostFocus.Remove(std::forward<A>(a)...);
    }
    template <class... A> decltype(auto) SubscribeUnfocusedUpdate(A&&... a) {
        return EventUnfocusedUpdate.Add(std::forward<A>(a)...);
    }
    template <class... A> void UnsubscribeUnfocusedUpdate(A&&... a) {
        EventUnfocusedUpdate.Remove(std::forward<A>(a)...);
    }

    void Enter() override { EventEnter.Invoke(); }
    void Update() override { EventUpdate.Invoke(); }
    void UnfocusedUpdate() override { EventUnfocusedUpdate.Invoke(); }
    void Exit() override { EventExit.Invoke(); }
    void LostFocus() override { EventLostFocus.Invoke(); }
    void GainedFocus() override { EventGainedFocus.Invoke(); }

    // Empties all six lists at once.
    void CleanUpEvents();

    std::string ToString() const override { return _StateName; }

protected:
    std::string _StateName = "NullName";
};
