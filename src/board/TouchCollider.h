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
    BoolDelegate EventTestTouch;
    // Every frame in which a finger is inside, and when a finger's way between two frames enters it.
    TouchColliderDelegate EventTouched;

    float m_Radius = 1.0f; // world units around the object's world position

    // Subscribes to the input's passing and update-all events; idempotent.
    void EnableCollider();
    void DisableCollider();
    bool IsActive() const { return m_Active; }
    bool IsTriggered() const { return m_Triggered; }

    // Strictly inside the circle of m_Radius as the main camera projects it (screen pixels).
    bool IsInside(Vector2 a_ScreenPos) const;
    Vector2 GetLastTouchPosition() const { return m_TouchScreenPos; }
    // The finger that last triggered the target; kept while no finger is inside.
    const std::shared_ptr<TouchTracker>& GetTracker() const { return _ActiveTracker; }

    void OnTouchUpdateAll(BetterList<TouchTracker*>& a_Trackers);
    void OnTouchPassing(BetterList<TouchTracker*>& a_Trackers);
    void OnDestroy() override { DisableCollider(); }

private:
    Vector2 m_TouchScreenPos;
    bool m_Active = false;
    bool m_Triggered = false;
    std::shared_ptr<TouchTracker> _ActiveTracker;
};
