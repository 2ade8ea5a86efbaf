// A screen-space text button: a label inside a pixel rectangle that clicks on a press and release within it.
#pragma once
#include "core/Delegates.h"
#include "engine/Maths.h"
#include "engine/Scene.h"

#include <string>
#include <vector>

class MeshRenderer;
class TextLabel;

// Place it with SetRect (centre and size in pixels, origin at the bottom left, as Input reports the
// pointer). A click needs the pointer (a finger, or the left mouse button when no finger is listed) to
// go down inside the rectangle and come up inside it while the button is interactable and its object
// active; a press that began elsewhere, or before the button was shown, never clicks.
// The label is created on the same object; a faint backing quad is drawn behind it through the game
// camera, so the button reads as a button on any board.
class TextButton : public Behaviour {
public:
    VoidDelegate EventClick;
    bool interactable = true;

    void SetRect(Vector2 centre, Vector2 size);
    Vector2 Centre() const { return _Centre; }
    Vector2 Size() const { return _Size; }
    bool Contains(Vector2 screen) const;

    void SetText(const std::string& text);
    const std::string& text() const;
    TextLabel* label() const { return _Label; }
    // Label and backing colour; the backing keeps a low alpha of its own.
    void SetColour(Color colour);
    void SetAlpha(float alpha);
    void SetSortingOrder(int order);
    // The inverted look of a finished item: an opaque backing in the colour, the label dark on it.
    void SetFilled(bool filled);
    bool filled() const { return _Filled; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    // A finger that went down this frame (reported as beginning, or not listed last frame), else the
    // left mouse button going down while no finger is listed.
    bool PointerDown(Vector2& at, int& finger) const;
    void RebuildBacking();

    TextLabel* _Label = nullptr;
    MeshRenderer* _Backing = nullptr;
    Vector2 _Centre, _Size{100, 40};
    Color _Colour = Color::white();
    float _Alpha = 1;
    bool _Filled = false;
    bool _Pressed = false;
    int _Finger = -1; // -1: the mouse
    Vector2 _LastPos;
    std::vector<int> _PrevFingers;
    // Just shown: the fingers already down are learnt, not taken as presses.
    bool _FingersKnown = false;
};
