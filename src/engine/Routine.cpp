// The routine scheduler.
#include "engine/Routine.h"

#include "engine/Time.h"

namespace {
// The task being resumed; wait awaitables write their wait into it, and a routine that awaits another
// or finishes names the coroutine the task goes on with.
struct Current {
    std::coroutine_handle<> next;
    std::coroutine_handle<> leaf;
    Routines::WaitKind kind = Routines::WaitKind::Frame;
    double until = 0;
    std::function<bool()> condition;
    bool suspended = false;
};
Current* g_Current = nullptr;
double g_GameClock = 0, g_RealClock = 0;
int64_t g_ClockFrame = -1;

// Accumulate in double so waits of whole frames stay exact under a fixed step.
void SyncClocks() {
    if (g_ClockFrame == Time::frameCount()) return;
    if (Time::frameCount() < g_ClockFrame) g_GameClock = g_RealClock = 0;
    g_ClockFrame = Time::frameCount();
    g_GameClock += double(Time::deltaTime());
    g_RealClock += double(Time::unscaledDeltaTime());
}
constexpr double EPS = 1e-6;
} // namespace

void Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    if (g_Current) g_Current->next = h.promise().continuation;
}

// Awaited outside the scheduler, the callee never starts and the caller stays suspended until destroyed.
void Routine::await_suspend(std::coroutine_handle<> caller) noexcept {
    _Handle.promise().continuation = caller;
    if (g_Current) g_Current->next = _Handle;
}

void Wait::Awaiter::await_suspend(std::coroutine_handle<> h) const {
    SyncClocks();
    double until = 0;
    if (kind == Routines::WaitKind::Seconds) until = g_GameClock + amount;
    if (kind == Routines::WaitKind::RealSeconds) until = g_RealClock + amount;
    Routines::Suspend(h, kind, until, condition);
}

void Routines::Suspend(std::coroutine_handle<> leaf, WaitKind kind, double until,
                       std::function<bool()> cond) {
    if (!g_Current) return; // awaited outside the scheduler: stays suspended until destroyed
    g_Current->leaf = leaf;
    g_Current->kind = kind;
    g_Current->until = until;
    g_Current->condition = std::move(cond);
    g_Current->suspended = true;
}

RoutineId Routines::Start(Routine routine, Behaviour* owner) {
    if (!routine.valid()) return 0;
    SyncClocks();
    _Tasks.push_back(Task{_NextId++, owner, std::move(routine), {}, WaitKind::Frame, 0, {}, 0, false});
    Task& task = _Tasks.back();
    task.leaf = task.root._Handle;
    RoutineId id = task.id;
    ResumeTask(task);
    if (_Depth == 0) Sweep();
    return id;
}

void Routines::ResumeTask(Task& task) {
    Current cur;
    Current* saved = g_Current;
    g_Current = &cur;
    ++_Depth;
    cur.next = task.leaf;
    while (cur.next) std::exchange(cur.next, {}).resume();
    --_Depth;
    g_Current = saved;
    if (task.root.done() || !cur.suspended) {
        task.stopped = true;
        return;
    }
    task.leaf = cur.leaf;
    task.kind = cur.kind;
    task.until = cur.until;
    task.condition = std::move(cur.condition);
    task.waitFrame = uint64_t(Time::frameCount());
}

void Routines::Stop(RoutineId id) {
    for (auto& t : _Tasks)
        if (t.id == id) t.stopped = true;
    if (_Depth == 0) Sweep();
}

void Routines::StopOwnedBy(const Behaviour* owner) {
    for (auto& t : _Tasks)
        if (t.owner == owner) t.stopped = true;
    if (_Depth == 0) Sweep();
}

void Routines::StopAll() {
    for (auto& t : _Tasks) t.stopped = true;
    if (_Depth == 0) Sweep();
}

bool Routines::IsRunning(RoutineId id) const {
    for (auto& t : _Tasks)
        if (t.id == id) return !t.stopped;
    return false;
}

void Routines::Sweep() {
    _Tasks.remove_if([](const Task& t) { return t.stopped; });
}

void Routines::ResumeFrame() {
    SyncClocks();
    const uint64_t frame = uint64_t(Time::frameCount());
    ++_Depth;
    // Routines started during this pass wait for the next one: only walk those present now.
    size_t n = _Tasks.size();
    for (auto it = _Tasks.begin(); n > 0; ++it, --n) {
        Task& t = *it;
        if (t.stopped || t.waitFrame >= frame) continue;
        bool ready = false;
        switch (t.kind) {
        case WaitKind::Frame:
            ready = true;
            break;
        case WaitKind::Seconds:
            ready = g_GameClock + EPS >= t.until;
            break;
        case WaitKind::RealSeconds:
            ready = g_RealClock + EPS >= t.until;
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
    --_Depth;
    if (_Depth == 0) Sweep();
}

void Routines::ResumeEndOfFrame() {
    ++_Depth;
    size_t n = _Tasks.size();
    for (auto it = _Tasks.begin(); n > 0; ++it, --n) {
        Task& t = *it;
        // Each task is visited once, so one that waits for the end of the frame again resumes
        // at the end of the next frame.
        if (!t.stopped && t.kind == WaitKind::EndOfFrame) ResumeTask(t);
    }
    --_Depth;
    if (_Depth == 0) Sweep();
}
