// The circle test of a touch target against this frame's fingers.
#include "board/TouchCollider.h"

#include "board/InputTouch.h"
#include "engine/Camera.h"

void TouchCollider::EnableCollider() {
    if (m_Active) return;
    InputTouch::Instance()->EventTouchPassing.Add(this, &TouchCollider::OnTouchPassing);
    InputTouch::Instance()->EventTouchUpdateAll.Add(this, &TouchCollider::OnTouchUpdateAll);
    m_Active = true;
}

void TouchCollider::DisableCollider() {
    if (!m_Active) return;
    if (InputTouch::Exists()) {
        InputTouch::Instance()->EventTouchPassing.Remove(this, &TouchCollider::OnTouchPassing);
        InputTouch::Instance()->EventTouchUpdateAll.Remove(this, &TouchCollider::OnTouchUpdateAll);
    }
    m_Active = false;
}

bool TouchCollider::IsInside(Vector2 a_ScreenPos) const {
    const Camera* cam = Camera::main();
    if (!cam) return false;
    Vector3 world = transform().position();
    Vector3 right = cam->transform().rotation() * Vector3::right();
    Vector2 c = cam->WorldToScreenPoint(world).xy();
    Vector2 e = cam->WorldToScreenPoint(world + right * m_Radius).xy();
    return (c - a_ScreenPos).sqrMagnitude() < (c - e).sqrMagnitude();
}

void TouchCollider::OnTouchUpdateAll(BetterList<TouchTracker*>& a_Trackers) {
    // An invocation runs over the subscriber list as it began, so a target disabled meanwhile still
    // gets this call.
    if (!m_Active) return;
    m_Triggered = false;
    for (TouchTracker* t : a_Trackers) {
        if (!IsInside(t->GetLastPosition())) continue;
        m_Triggered = true;
        m_TouchScreenPos = t->GetLastPosition();
        _ActiveTracker = t->shared_from_this();
    }
    EventTestTouch(m_Triggered);
    if (m_Triggered) EventTouched(this);
}

void TouchCollider::OnTouchPassing(BetterList<TouchTracker*>& a_Trackers) {
    if (!m_Active) return;
    // Only a finger stepping in reports: one report per crossing, like a finger seen in one frame. A way
    // is straight and the circle convex, so a finger that ends the frame inside stays in once it
    // stepped in, and the update-all test reports it right after.
    for (TouchTracker* t : a_Trackers) {
        if (!IsInside(t->GetSamplePosition()) || IsInside(t->GetPreviousSample()) ||
            IsInside(t->GetLastPosition()))
            continue;
        m_TouchScreenPos = t->GetSamplePosition();
        _ActiveTracker = t->shared_from_this();
        EventTouched(this);
    }
}
