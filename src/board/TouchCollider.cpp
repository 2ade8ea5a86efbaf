// The circle test of a touch target against this frame's fingers.
#include "board/TouchCollider.h"

#include "board/InputTouch.h"
#include "engine/Camera.h"

void TouchCollider::EnableCollider() {
    if (mActive_) return;
    InputTouch::Instance()->eventTouchPassing.Add(this, &TouchCollider::OnTouchPassing);
    InputTouch::Instance()->eventTouchUpdateAll.Add(this, &TouchCollider::OnTouchUpdateAll);
    mActive_ = true;
}

void TouchCollider::DisableCollider() {
    if (!mActive_) return;
    if (InputTouch::Exists()) {
        InputTouch::Instance()->eventTouchPassing.Remove(this, &TouchCollider::OnTouchPassing);
        InputTouch::Instance()->eventTouchUpdateAll.Remove(this, &TouchCollider::OnTouchUpdateAll);
    }
    mActive_ = false;
}

bool TouchCollider::IsInside(Vector2 screenPos) const {
    const Camera* cam = Camera::Main();
    if (!cam) return false;
    Vector3 world = GetTransform().Position();
    Vector3 right = cam->GetTransform().Rotation() * Vector3::Right();
    Vector2 c = cam->WorldToScreenPoint(world).Xy();
    Vector2 e = cam->WorldToScreenPoint(world + right * mRadius).Xy();
    return (c - screenPos).SqrMagnitude() < (c - e).SqrMagnitude();
}

void TouchCollider::OnTouchUpdateAll(BetterList<TouchTracker*>& trackers) {
    // An invocation runs over the subscriber list as it began, so a target disabled meanwhile still
    // gets this call.
    if (!mActive_) return;
    mTriggered_ = false;
    for (TouchTracker* t : trackers) {
        if (!IsInside(t->GetLastPosition())) continue;
        mTriggered_ = true;
        mTouchScreenPos_ = t->GetLastPosition();
        activeTracker_ = t->shared_from_this();
    }
    eventTestTouch(mTriggered_);
    if (mTriggered_) eventTouched(this);
}

void TouchCollider::OnTouchPassing(BetterList<TouchTracker*>& trackers) {
    if (!mActive_) return;
    // Only a finger stepping in reports: one report per crossing, like a finger seen in one frame. A way
    // is straight and the circle convex, so a finger that ends the frame inside stays in once it
    // stepped in, and the update-all test reports it right after.
    for (TouchTracker* t : trackers) {
        if (!IsInside(t->GetSamplePosition()) || IsInside(t->GetPreviousSample()) ||
            IsInside(t->GetLastPosition()))
            continue;
        mTouchScreenPos_ = t->GetSamplePosition();
        activeTracker_ = t->shared_from_this();
        eventTouched(this);
    }
}
