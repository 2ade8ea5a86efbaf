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
    void Clean() { m_IsDirty = false; }

    int32_t GetFingerID() const { return m_FingerID; }
    Vector2 GetLastPosition() const { return m_PrevPosition; }
    // Where the finger was one frame before (its first position in its first frame).
    Vector2 GetFramePreviousPosition() const { return m_FramePrevPosition; }
    // The points the touch targets test while the input walks the way from the previous frame's position
    // to the last one (see InputTouch): the current point and the one before it. Both are the last
    // position outside the walk.
    Vector2 GetSamplePosition() const { return m_SamplePosition; }
    Vector2 GetPreviousSample() const { return m_PrevSample; }
    // Moves the sample to the point t of the way (0 the previous frame's position, 1 the last one).
    void SetSample(float t) {
        m_PrevSample = m_SamplePosition;
        m_SamplePosition = Vector2::Lerp(m_FramePrevPosition, m_PrevPosition, t);
    }
    bool IsDirty() const { return m_IsDirty; }
    float GetTrackTime() const { return m_TrackTime; }
    const std::optional<Touch>& GetFirstTouch() const { return m_FirstTouch; }
    const std::optional<Touch>& GetPrevTouch() const { return m_PrevTouch; }

private:
    void MoveTo(Vector2 position);

    int32_t m_FingerID = -1;
    std::optional<Touch> m_PrevTouch; // empty for the mouse
    Vector2 m_PrevPosition;
    Vector2 m_FramePrevPosition;
    Vector2 m_SamplePosition;
    Vector2 m_PrevSample;
    bool m_HasPosition = false;
    bool m_IsDirty = false;
    float m_TrackTime = 0;
    std::optional<Touch> m_FirstTouch; // empty for the mouse
};
