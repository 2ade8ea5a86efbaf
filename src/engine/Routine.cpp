// The routine scheduler.
#include "engine/Routine.h"

#include "engine/Time.h"

#include <algorithm>
#include <limits>

namespace {
// The task being resumed; wait awaitables write their wait into it, and a routine that awaits another
// or finishes names the coroutine the task goes on with.
struct Current {
    std::coroutine_handle<> next;
    // The innermost suspended coroutine. With nested routines this is the child, and resuming the
    // root instead would be wrong.
    std::coroutine_handle<> leaf;
    Routines::WaitKind kind = Routines::WaitKind::Frame;
    double until = 0;
    std::function<bool()> condition;
    // Stays false if the resumed code stopped without going through Suspend; ResumeTask then ends
    // the task.
    bool suspended = false;
};
Current* gCurrent = nullptr;
double gGameClock = 0, gRealClock = 0;
int64_t gClockFrame = -1;

// Accumulate in double so waits of whole frames stay exact under a fixed step.
void SyncClocks() {
    if (gClockFrame == Time::FrameCount()) return;
    if (Time::FrameCount() < gClockFrame) gGameClock = gRealClock = 0;
    gClockFrame = Time::FrameCount();
    gGameClock += double(Time::DeltaTime()) + double(Time::RestBeforeFrame()) * double(Time::TimeScale());
    gRealClock += double(Time::UnscaledDeltaTime()) + double(Time::RestBeforeFrame());
}
constexpr double kEps = 1e-6;
} // namespace

void Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    if (gCurrent) gCurrent->next = h.promise().continuation;
}

// Awaited outside the scheduler, the callee never starts and the caller stays suspended until destroyed.
void Routine::await_suspend(std::coroutine_handle<> caller) noexcept {
    handle_.promise().continuation = caller;
    if (gCurrent) gCurrent->next = handle_;
}

void Wait::Awaiter::await_suspend(std::coroutine_handle<> h) const {
    SyncClocks();
    double until = 0;
    if (kind == Routines::WaitKind::Seconds) until = gGameClock + amount;
    if (kind == Routines::WaitKind::RealSeconds) until = gRealClock + amount;
    Routines::Suspend(h, kind, until, condition);
}

void Routines::Suspend(std::coroutine_handle<> leaf, WaitKind kind, double until,
                       std::function<bool()> cond) {
    if (!gCurrent) return; // awaited outside the scheduler: stays suspended until destroyed
    gCurrent->leaf = leaf;
    gCurrent->kind = kind;
    gCurrent->until = until;
    gCurrent->condition = std::move(cond);
    gCurrent->suspended = true;
}

RoutineId Routines::Start(Routine routine, Behaviour* owner) {
    if (!routine.Valid()) return 0;
    SyncClocks();
    tasks_.push_back(Task{nextId_++, owner, std::move(routine), {}, WaitKind::Frame, 0, {}, 0, false});
    Task& task = tasks_.back();
    task.leaf = task.root.handle_;
    RoutineId id = task.id;
    ResumeTask(task);
    if (depth_ == 0) Sweep();
    return id;
}

void Routines::ResumeTask(Task& task) {
    Current cur;
    Current* saved = gCurrent;
    gCurrent = &cur;
    ++depth_;
    cur.next = task.leaf;
    while (cur.next) std::exchange(cur.next, {}).resume();
    --depth_;
    gCurrent = saved;
    if (task.root.Done() || !cur.suspended) {
        task.stopped = true;
        return;
    }
    task.leaf = cur.leaf;
    task.kind = cur.kind;
    task.until = cur.until;
    task.condition = std::move(cur.condition);
    task.waitFrame = uint64_t(Time::FrameCount());
}

void Routines::Stop(RoutineId id) {
    for (auto& t : tasks_)
        if (t.id == id) t.stopped = true;
    if (depth_ == 0) Sweep();
}

void Routines::StopOwnedBy(const Behaviour* owner) {
    for (auto& t : tasks_)
        if (t.owner == owner) t.stopped = true;
    if (depth_ == 0) Sweep();
}

void Routines::StopAll() {
    for (auto& t : tasks_) t.stopped = true;
    if (depth_ == 0) Sweep();
}

bool Routines::IsRunning(RoutineId id) const {
    for (auto& t : tasks_)
        if (t.id == id) return !t.stopped;
    return false;
}

void Routines::Sweep() {
    tasks_.remove_if([](const Task& t) { return t.stopped; });
}

void Routines::ResumeFrame() {
    SyncClocks();
    const uint64_t frame = uint64_t(Time::FrameCount());
    ++depth_;
    // Routines started during this pass wait for the next one: only walk those present now.
    size_t n = tasks_.size();
    for (auto it = tasks_.begin(); n > 0; ++it, --n) {
        Task& t = *it;
        if (t.stopped || t.waitFrame >= frame) continue;
        bool ready = false;
        switch (t.kind) {
        case WaitKind::Frame:
            ready = true;
            break;
        case WaitKind::Seconds:
            ready = gGameClock + kEps >= t.until;
            break;
        case WaitKind::RealSeconds:
            ready = gRealClock + kEps >= t.until;
            break;
        case WaitKind::Until:
            ready = !t.condition || t.condition();
            break;
        case WaitKind::EndOfFrame:
            ready = false;
            break;
        }
        if (ready) ResumeTask(t);
    }
    --depth_;
    if (depth_ == 0) Sweep();
}

double Routines::SecondsUntilDue() const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const Task& t : tasks_) {
        if (t.stopped) continue;
        switch (t.kind) {
        case WaitKind::Seconds:
            // A stopped game clock never brings the wait nearer.
            if (Time::TimeScale() > 0)
                soonest = std::min(soonest, std::max(0.0, t.until - gGameClock) / double(Time::TimeScale()));
            break;
        case WaitKind::RealSeconds:
            soonest = std::min(soonest, std::max(0.0, t.until - gRealClock));
            break;
        default:
            // A frame, the end of a frame or a condition tested every frame: the next frame is needed.
            return 0;
        }
    }
    return soonest;
}

void Routines::ResumeEndOfFrame() {
    ++depth_;
    size_t n = tasks_.size();
    for (auto it = tasks_.begin(); n > 0; ++it, --n) {
        Task& t = *it;
        // Each task is visited once, so one that waits for the end of the frame again resumes
        // at the end of the next frame.
        if (!t.stopped && t.kind == WaitKind::EndOfFrame) ResumeTask(t);
    }
    --depth_;
    if (depth_ == 0) Sweep();
}
