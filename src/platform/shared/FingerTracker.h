// Fingers of the platform turned into per-frame touch records with small, stable finger ids.
#pragma once
#include "engine/Input.h"

#include <cstdint>
#include <vector>

// Platform finger ids are large and arbitrary; each finger gets the lowest id free while it is down.
// A finger that goes down and up within one frame still reports Began, then Ended in the next frame.
// A finger's first frame reports where it went down, however far it moved in that frame; the next frame
// reports where it got to, so a quick flick still starts on the cell it was pressed on.
// The touch input counts a finger as present in every frame it is listed, Ended included, and notices
// its end only in the first frame without it; so an ended finger's id rests for that one frame before
// it is handed out again, or a new finger would continue the old one's drag.
class FingerTracker {
public:
    void Down(int64_t platformId, Vector2 position);
    void Move(int64_t platformId, Vector2 position);
    void Up(int64_t platformId, Vector2 position);
    // Ends every finger (the window lost its touch device or focus).
    void CancelAll();
    // This frame's touches; afterwards held fingers turn stationary and ended ones are dropped.
    std::vector<Touch> TakeFrame();
    int ActiveCount() const { return int(fingers_.size()); }

private:
    struct Finger {
        int64_t platformId;
        Touch touch;
        bool endNextFrame = false;
        // Where a finger that began this frame is now, reported from the next frame on.
        bool moved = false;
        Vector2 now;
    };
    Finger* Find(int64_t platformId);
    int FreeId() const;
    std::vector<Finger> fingers_;
    // Ids listed as ended in the last frame, not listed in the next one.
    std::vector<int> resting_;
};
