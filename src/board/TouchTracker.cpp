// Finger records updated once per frame by the touch input.
#include "board/TouchTracker.h"

#include "engine/Time.h"

// Both constructors and both updates end in MoveTo, which shifts the last position into the
// previous-frame one and puts the sample points back on the new position.
TouchTracker::TouchTracker(const Touch& touch) : mFingerId_(touch.fingerId), mFirstTouch_(touch) {
    Update(touch);
}

TouchTracker::TouchTracker(Vector2 mousePosition) : mFingerId_(0) {
    Update(mousePosition);
}

void TouchTracker::Update(const Touch& touch) {
    mPrevTouch_ = touch;
    MoveTo(touch.position);
}

void TouchTracker::Update(Vector2 mousePosition) {
    mPrevTouch_.reset();
    MoveTo(mousePosition);
}

void TouchTracker::MoveTo(Vector2 position) {
    // Must run before mPrevPosition_ is overwritten; on the first update the way has zero length.
    mFramePrevPosition_ = mHasPosition_ ? mPrevPosition_ : position;
    mHasPosition_ = true;
    mPrevPosition_ = position;
    mSamplePosition_ = mPrevSample_ = position;
    mIsDirty_ = true;
    mTrackTime_ += Time::DeltaTime();
}
