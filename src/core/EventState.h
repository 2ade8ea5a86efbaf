// A state that forwards each of its operations to the callbacks subscribed to it.
#pragma once
#include "core/Delegates.h"
#include "core/FSMState.h"

#include <string>
#include <utility>

class EventState : public FSMState {
public:
    EventState() = default;
    explicit EventState(std::string name) { stateName_ = std::move(name); }

    // Invoked in subscription order. The lists are public like events; the Subscribe/Unsubscribe pairs
    // below take the same arguments as Delegate::Add/Remove (object and member function, free
    // function, or a lambda whose returned token removes it).
    VoidDelegate eventEnter, eventUpdate, eventExit, eventGainedFocus, eventLostFocus, eventUnfocusedUpdate;

    template <class... A> decltype(auto) SubscribeEnter(A&&... a) {
        return eventEnter.Add(std::forward<A>(a)...);
    }
    template <class... A> void UnsubscribeEnter(A&&... a) { eventEnter.Remove(std::forward<A>(a)...); }
    template <class... A> decltype(auto) SubscribeUpdate(A&&... a) {
        return eventUpdate.Add(std::forward<A>(a)...);
    }
    template <class... A> void UnsubscribeUpdate(A&&... a) { eventUpdate.Remove(std::forward<A>(a)...); }
    template <class... A> decltype(auto) SubscribeExit(A&&... a) {
        return eventExit.Add(std::forward<A>(a)...);
    }
    template <class... A> void UnsubscribeExit(A&&... a) { eventExit.Remove(std::forward<A>(a)...); }
    template <class... A> decltype(auto) SubscribeGainedFocus(A&&... a) {
        return eventGainedFocus.Add(std::forward<A>(a)...);
    }
    template <class... A> void UnsubscribeGainedFocus(A&&... a) {
        eventGainedFocus.Remove(std::forward<A>(a)...);
    }
    template <class... A> decltype(auto) SubscribeLostFocus(A&&... a) {
        return eventLostFocus.Add(std::forward<A>(a)...);
    }
    template <class... A> void UnsubscribeLostFocus(A&&... a) {
        eventLostFocus.Remove(std::forward<A>(a)...);
    }
    template <class... A> decltype(auto) SubscribeUnfocusedUpdate(A&&... a) {
        return eventUnfocusedUpdate.Add(std::forward<A>(a)...);
    }
    template <class... A> void UnsubscribeUnfocusedUpdate(A&&... a) {
        eventUnfocusedUpdate.Remove(std::forward<A>(a)...);
    }

    void Enter() override { eventEnter.Invoke(); }
    void Update() override { eventUpdate.Invoke(); }
    void UnfocusedUpdate() override { eventUnfocusedUpdate.Invoke(); }
    void Exit() override { eventExit.Invoke(); }
    void LostFocus() override { eventLostFocus.Invoke(); }
    void GainedFocus() override { eventGainedFocus.Invoke(); }

    // Empties all six lists at once.
    void CleanUpEvents();

    std::string ToString() const override { return stateName_; }

protected:
    std::string stateName_ = "NullName";
};
