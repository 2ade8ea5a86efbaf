// Resumable routines on C++20 coroutines: wait a frame, some seconds, a condition or the end of the frame.
#pragma once
#include "engine/Coroutine.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <list>
#include <utility>

class Behaviour;
using RoutineId = uint64_t;

// The result type of a routine function: `Routine Fade() { co_await Wait::Seconds(1); }`.
// A routine may co_await another Routine; the caller resumes when the callee has finished. The scheduler's
// loop resumes the callee and then the caller, one after the other: no coroutine resumes another from
// inside itself, so the stack stays flat without needing tail calls (which not every WebAssembly engine
// has).
class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return bool(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }

    // Awaiting a routine runs it as a nested step of the caller.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    void await_suspend(std::coroutine_handle<> caller) noexcept;
    void await_resume() const noexcept {}

private:
    friend class Routines;
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

// The scheduler of running routines; one per scene, ticked by the frame loop.
class Routines {
public:
    enum class WaitKind { Frame, Seconds, RealSeconds, Until, EndOfFrame };

    RoutineId Start(Routine routine, Behaviour* owner = nullptr);
    void Stop(RoutineId id);
    void StopOwnedBy(const Behaviour* owner);
    void StopAll();
    bool IsRunning(RoutineId id) const;
    size_t Count() const { return tasks_.size(); }

    // Resumes routines waiting for a frame, seconds or a condition (frame step 3).
    void ResumeFrame();
    // Real seconds until a waiting routine is due: 0 when one waits for a frame or tests a condition every
    // frame, infinity when none waits.
    double SecondsUntilDue() const;
    // Resumes routines waiting for the end of the frame (frame step 6).
    void ResumeEndOfFrame();

    // Used by the wait awaitables: records what the running routine now waits for.
    static void Suspend(std::coroutine_handle<> leaf, WaitKind kind, double until,
                        std::function<bool()> cond);

private:
    struct Task {
        RoutineId id;
        Behaviour* owner;
        Routine root;
        std::coroutine_handle<> leaf;
        WaitKind kind = WaitKind::Frame;
        double until = 0;
        std::function<bool()> condition;
        uint64_t waitFrame = 0; // the frame in which the wait began (Time::frameCount)
        bool stopped = false;
    };
    void ResumeTask(Task& task);
    void Sweep();
    std::list<Task> tasks_;
    RoutineId nextId_ = 1;
    int depth_ = 0; // >0 while a routine runs: removal waits until it has returned
};

namespace Wait {
struct Awaiter {
    Routines::WaitKind kind;
    double amount = 0;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};
// Resume in the next frame.
inline Awaiter NextFrame() {
    return {Routines::WaitKind::Frame, 0, {}};
}
// Resume once this many seconds of game time have passed.
inline Awaiter Seconds(double s) {
    return {Routines::WaitKind::Seconds, s, {}};
}
// Resume once this many seconds of real time have passed, whatever the time scale.
inline Awaiter RealSeconds(double s) {
    return {Routines::WaitKind::RealSeconds, s, {}};
}
// Resume in the first frame in which the condition holds (tested from the next frame on).
inline Awaiter Until(std::function<bool()> cond) {
    return {Routines::WaitKind::Until, 0, std::move(cond)};
}
// Resume after this frame has been drawn.
inline Awaiter EndOfFrame() {
    return {Routines::WaitKind::EndOfFrame, 0, {}};
}
} // namespace Wait
