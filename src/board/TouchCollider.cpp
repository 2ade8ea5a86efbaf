// The circle test of a touch target against this frame's fingers.
#include "board/TouchCollider.h"

#include "board/InputTouch.h"
#include "engine/Camera.h"

void TouchCollider::EnableCollider() {
    if (m_Active) return;
    InputTouch::Instance()->EventTouchUpdateAll.Add(this, &TouchCollider::OnTouchUpdateAll);
    m_Active = true;
}

void TouchCollider::DisableCollider() {
    if (!m_Active) return;
    if (InputTouch::Exists())
        InputTouch::Instance()->EventTouchUpdateAll.Remove(this, &TouchCollider::OnTouchUpdateAll);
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
