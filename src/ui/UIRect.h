// An anchored rectangle: the size and place of an interface element inside its parent's rectangle.
#pragma once
#include "engine/Display.h"
#include "engine/Maths.h"
#include "engine/Scene.h"

// Units are the parent's: world units on a world canvas, reference units (720 to the screen height) on
// a screen canvas. The object's transform sits at the pivot; the rectangle runs from -pivot * size to
// (1 - pivot) * size in local coordinates.
//
// Anchors are fractions of the parent rectangle (0,0 its bottom left, 1,1 its top right). When the
// parent has a UIRect, the local position is the anchor point plus anchoredPosition, and the size is
// sizeDelta plus the anchors' share of the parent size (a stretch between the anchors). A root rectangle, or one
// pinned to a grid position (PinToGrid on the same object), keeps the position it is given.
class UIRect final : public Behaviour {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{1, 1};

    UIRect* ParentRect() const;
    Vector2 size() const;
    // Sets sizeDelta so that size() is s.
    void SetSize(Vector2 s);
    // The parent's whole rectangle, whatever its size.
    void Stretch();
    // Anchors and pivot at one point of the parent (0..1 each), e.g. (0.5, 1) for the top centre.
    void Anchor(Vector2 point);
    // The rectangle in local coordinates (x, y its bottom left).
    Rect GetRect() const;
    // Writes the anchored position into the transform; does nothing for roots and pinned rectangles.
    void ApplyLayout();

    bool ContainsLocal(Vector2 local) const;
    bool ContainsWorld(Vector3 world) const;
    // A screen pixel (origin bottom left) seen through the game camera.
    bool ContainsScreen(Vector2 screen) const;
    // The centre of the rectangle in world space.
    Vector3 WorldCentre() const;

    void Awake() override { ApplyLayout(); }
    void LateUpdate() override { ApplyLayout(); }
};
