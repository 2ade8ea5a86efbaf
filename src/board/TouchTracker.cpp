// Finger records updated once per frame by the touch input.
#include "board/TouchTracker.h"

#include "engine/Time.h"

// Touch and mouse updates both end in MoveTo, which must run once per frame: a second call would
// shorten the way to the part since the first and count the frame's time twice.
TouchTracker::TouchTracker(const Touch& touch) : m_FingerID(touch.fingerId), m_FirstTouch(touch) {
    Update(touch);
}

TouchTracker::TouchTracker(Vector2 mousePosition) : m_FingerID(0) {
    Update(mousePosition);
}

void TouchTracker::Update(const Touch& touch) {
    m_PrevTouch = touch;
    MoveTo(touch.position);
}

void TouchTracker::Update(Vector2 mousePosition) {
    m_PrevTouch.reset();
    MoveTo(mousePosition);
}

void TouchTracker::MoveTo(Vector2 position) {
    // The first update has no earlier position, so its way has zero length.
    m_FramePrevPosition = m_HasPosition ? m_PrevPosition : position;
    m_HasPosition = true;
    m_PrevPosition = position;
    m_SamplePosition = m_PrevSample = position;
    m_IsDirty = true;
    m_TrackTime += Time::deltaTime();
}
