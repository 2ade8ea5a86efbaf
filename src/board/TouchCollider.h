// A circular touch target at a board cell: reports itself touched while a finger is inside it.
#pragma once
#include "board/TouchTracker.h"
#include "core/BetterList.h"
#include "core/Delegates.h"
#include "engine/Scene.h"

#include <memory>

class TouchCollider;
using TouchColliderDelegate = Delegate<TouchCollider*>;

class TouchCollider : public Behaviour {
public:
    // Every frame while enabled, with whether a finger was inside.
    BoolDelegate eventTestTouch;
    // Every frame in which a finger is inside, and when a finger's way between two frames enters it.
    TouchColliderDelegate eventTouched;

    float mRadius = 1.0f; // world units around the object's world position

    // Subscribes to the input's passing and update-all events; idempotent.
    void EnableCollider();
    void DisableCollider();
    bool IsActive() const { return mActive_; }
    bool IsTriggered() const { return mTriggered_; }

    // Strictly inside the circle of m_Radius as the main camera projects it (screen pixels).
    bool IsInside(Vector2 screenPos) const;
    Vector2 GetLastTouchPosition() const { return mTouchScreenPos_; }
    // The finger that last triggered the target; kept while no finger is inside.
    const std::shared_ptr<TouchTracker>& GetTracker() const { return activeTracker_; }

    void OnTouchUpdateAll(BetterList<TouchTracker*>& trackers);
    void OnTouchPassing(BetterList<TouchTracker*>& trackers);
    void OnDestroy() override { DisableCollider(); }

private:
    Vector2 mTouchScreenPos_;
    bool mActive_ = false;
    bool mTriggered_ = false;
    std::shared_ptr<TouchTracker> activeTracker_;
};
