// The interface's one input path: touches and the mouse become presses, drags and wheel steps.
#pragma once
#include "core/Singleton.h"
#include "engine/Maths.h"

#include <vector>

class UIButton;
class UIGraphic;
class UIScrollView;

// One pointer at a time: the first finger that goes down while none is tracked, or the left mouse
// button while no finger is listed (the SDL backend drops the mouse events it makes from touches).
// A press goes to the topmost raycast graphic under it, and to its button if it belongs to one, so
// a tap is handled once. Moving further than DRAG_PIXELS inside a scroll view turns the press into
// a drag and releases the button without a click. A release outside the button releases it without
// a click; a cancelled touch too.
class UIEventSystem : public Singleton<UIEventSystem> {
public:
    // After the touch input (-20), before the game-state manager (-10): screens see this frame's clicks.
    int UpdateOrder() const override { return -15; }
    static constexpr float kDragFraction = 0.015f; // of the screen height

    // The topmost raycast graphic under a screen point, or nullptr; inside scroll viewports only.
    static UIGraphic* RaycastGraphic(Vector2 screen);
    // The button that would take a press there (interactable), or nullptr.
    static UIButton* ButtonAt(Vector2 screen);

    UIButton* PressedButton() const { return button_; }
    // A press began in this frame's update (pressedButton() is what it went down on, if a button).
    bool PressBegan() const { return began_; }
    // A key went down since the last press of a finger or the mouse: a screen entered now shows its focus
    // ring (KeyFocus) at once.
    bool keysInUse = false;
    // A button going away drops its press.
    static void Forget(UIButton* button);
    static void Forget(UIScrollView* view);

    void Update() override;

private:
    bool PressStarted(Vector2& at, int& finger) const;
    void Begin(Vector2 at, int finger);
    void Release(bool click);

    bool tracking_ = false;
    bool began_ = false;
    int finger_ = -1; // -1: the mouse
    Vector2 start_, last_;
    UIButton* button_ = nullptr;
    UIScrollView* scroll_ = nullptr;
    bool dragging_ = false;
    // Fingers listed last frame: one listed now but not then has just gone down, whatever its phase says.
    std::vector<int> prevFingers_;
};
