// Per-frame touch records from platform finger events.
#include "platform/shared/FingerTracker.h"

#include <algorithm>

// Gathers finger events that arrive between frames into touch records. Down, Move and Up edit the
// records in fingers_; TakeFrame copies them out, drops the finished ones and readies the rest. A
// Began phase must be seen by one TakeFrame, so changes that come before it wait in moved, now and
// endNextFrame. Find skips finished records, so a platform id pressed again gets a new one.
FingerTracker::Finger* FingerTracker::Find(int64_t platformId) {
    for (Finger& f : fingers_)
        if (f.platformId == platformId && f.touch.phase != TouchPhase::Ended &&
            f.touch.phase != TouchPhase::Canceled)
            return &f;
    return nullptr;
}

// The smallest id that no record holds, finished ones included, and that is not resting: with 0
// held and 1 resting it is 2.
int FingerTracker::FreeId() const {
    for (int id = 0;; ++id)
        if (std::none_of(fingers_.begin(), fingers_.end(),
                         [&](const Finger& f) { return f.touch.fingerId == id; }) &&
            std::find(resting_.begin(), resting_.end(), id) == resting_.end())
            return id;
}

void FingerTracker::Down(int64_t platformId, Vector2 position) {
    if (Finger* f = Find(platformId)) {
        // Down, Up and Down again within one frame is treated as a single press that goes on, so
        // the pending end is withdrawn.
        f->endNextFrame = false;
        Move(platformId, position);
        return;
    }
    Finger f{platformId, {}, false, false, position};
    f.touch.fingerId = FreeId();
    f.touch.position = position;
    f.touch.phase = TouchPhase::Began;
    fingers_.push_back(f);
}

void FingerTracker::Move(int64_t platformId, Vector2 position) {
    Finger* f = Find(platformId);
    if (!f) return;
    if (f->touch.phase == TouchPhase::Began) {
        f->moved = true;
        f->now = position;
        return;
    }
    // Deltas add up over a frame: moves of 3 and then 4 report 7.
    f->touch.deltaPosition += position - f->touch.position;
    f->touch.position = position;
    f->touch.phase = TouchPhase::Moved;
}

void FingerTracker::Up(int64_t platformId, Vector2 position) {
    Finger* f = Find(platformId);
    if (!f) return;
    if (f->touch.phase == TouchPhase::Began) {
        f->moved = true;
        f->now = position;
        f->endNextFrame = true;
        return;
    }
    f->touch.deltaPosition += position - f->touch.position;
    f->touch.position = position;
    f->touch.phase = TouchPhase::Ended;
}

void FingerTracker::CancelAll() {
    for (Finger& f : fingers_)
        if (f.touch.phase == TouchPhase::Began)
            f.endNextFrame = true;
        else
            f.touch.phase = TouchPhase::Canceled;
}

std::vector<Touch> FingerTracker::TakeFrame() {
    std::vector<Touch> out;
    out.reserve(fingers_.size());
    for (const Finger& f : fingers_) out.push_back(f.touch);
    // The ids resting since the last frame are missing from this one: free from now on.
    resting_.clear();
    for (const Finger& f : fingers_)
        if (f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled)
            resting_.push_back(f.touch.fingerId);
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(),
                                  [](const Finger& f) {
                                      return f.touch.phase == TouchPhase::Ended ||
                                             f.touch.phase == TouchPhase::Canceled;
                                  }),
                   fingers_.end());
    for (Finger& f : fingers_) {
        f.touch.deltaPosition = {};
        f.touch.phase = f.endNextFrame ? TouchPhase::Ended : TouchPhase::Stationary;
        f.endNextFrame = false;
        if (f.moved) {
            // A finger that began at 10 and was lifted at 15 before the frame reports Began at 10,
            // then Ended at 15 with a delta of 5.
            f.touch.deltaPosition = f.now - f.touch.position;
            f.touch.position = f.now;
            if (f.touch.phase == TouchPhase::Stationary && !(f.touch.deltaPosition == Vector2()))
                f.touch.phase = TouchPhase::Moved;
            f.moved = false;
        }
    }
    return out;
}
