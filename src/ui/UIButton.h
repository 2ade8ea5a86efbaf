// An interface button: pointer down, up and click, from touches and the mouse through the event system.
#pragma once
#include "core/Delegates.h"
#include "engine/Scene.h"

#include <vector>

class UIRect;

// Presses arrive from UIEventSystem only, so a tap reaches one button once. The pointer events are
// for the behaviours that animate the button (HexButton); EventClick is the button's action,
// fired by a pointer click and by Click() (keys).
class UIButton : public Behaviour {
public:
    VoidDelegate eventPointerDown, eventPointerUp, eventPointerClick;
    VoidDelegate eventClick;
    bool interactable = true;

    bool Pressed() const { return pressed_; }
    // Interactable, shown, and no group above it switched off.
    bool IsInteractable() const;
    UIRect* RectTransform() const { return rect_; }
    // The order its graphic draws at (the topmost button under a press wins).
    int RaycastOrder() const;

    // Fires the action as a click would, without the pointer events.
    void Click() { eventClick.Invoke(); }

    // Called by the event system.
    void PointerDown();
    void PointerUp();
    void PointerClick();

    static const std::vector<UIButton*>& All();

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    UIRect* rect_ = nullptr;
    bool pressed_ = false;
};
