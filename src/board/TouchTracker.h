// One tracked finger (or the mouse standing in for one), from touch-down to lift-off.
#pragma once
#include "engine/Input.h"
#include "engine/Maths.h"

#include <cstdint>
#include <memory>
#include <optional>

// Shared so that a touch target or the path engine may keep the last finger that reported after the
// input has stopped tracking it.
class TouchTracker : public std::enable_shared_from_this<TouchTracker> {
public:
    // Begins tracking a platform touch: its id, its record as the first one, then one update.
    explicit TouchTracker(const Touch& touch);
    // Begins tracking the mouse as finger 0 at that pointer position.
    explicit TouchTracker(Vector2 mousePosition);

    void Update(const Touch& touch);
    void Update(Vector2 mousePosition);
    // Marks the tracker as not yet updated in this frame.
    void Clean() { mIsDirty_ = false; }

    int32_t GetFingerID() const { return mFingerId_; }
    Vector2 GetLastPosition() const { return mPrevPosition_; }
    // Where the finger was one frame before (its first position in its first frame).
    Vector2 GetFramePreviousPosition() const { return mFramePrevPosition_; }
    // The points the touch targets test while the input walks the way from the previous frame's position
    // to the last one (see InputTouch): the current point and the one before it. Both are the last
    // position outside the walk.
    Vector2 GetSamplePosition() const { return mSamplePosition_; }
    Vector2 GetPreviousSample() const { return mPrevSample_; }
    // Moves the sample to the point t of the way (0 the previous frame's position, 1 the last one).
    void SetSample(float t) {
        mPrevSample_ = mSamplePosition_;
        mSamplePosition_ = Vector2::Lerp(mFramePrevPosition_, mPrevPosition_, t);
    }
    bool IsDirty() const { return mIsDirty_; }
    float GetTrackTime() const { return mTrackTime_; }
    const std::optional<Touch>& GetFirstTouch() const { return mFirstTouch_; }
    const std::optional<Touch>& GetPrevTouch() const { return mPrevTouch_; }

private:
    void MoveTo(Vector2 position);

    int32_t mFingerId_ = -1;
    std::optional<Touch> mPrevTouch_; // empty for the mouse
    Vector2 mPrevPosition_;
    Vector2 mFramePrevPosition_;
    Vector2 mSamplePosition_;
    Vector2 mPrevSample_;
    bool mHasPosition_ = false;
    bool mIsDirty_ = false;
    float mTrackTime_ = 0;
    std::optional<Touch> mFirstTouch_; // empty for the mouse
};
