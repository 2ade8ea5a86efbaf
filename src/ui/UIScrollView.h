// A vertical scroll view: content moved by dragging, the mouse wheel and the page keys, clipped by fading.
#pragma once
#include "engine/Scene.h"

class UIRect;

// Its own rectangle is the viewport; `content` is a child rectangle anchored to the viewport's top,
// as tall as its items. The offset runs from 0 (top of the content in view) to scrollable(). Items
// (the content's children) fade out as they leave the viewport, and cannot be pressed outside it:
// the renderer has no clipping, so the fade is the clip.
class UIScrollView : public Behaviour {
public:
    // An item is invisible once this share of its height is outside the viewport: the list ends at its
    // viewport's edge, where what lies around it (a title, the dice, a button) begins.
    static constexpr float kFadeShare = 0.04f;
    UIRect* content = nullptr;
    // Wheel step and page-key step in the viewport's units.
    float wheelStep = 0.6f;
    bool keyboardScroll = true;
    // Drag release keeps moving and slows to a stop: the velocity left after one second.
    float decelerationRate = 0.135f;

    // 0 shows the bottom of the content, 1 its top.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    float Offset() const { return offset_; }
    void SetOffset(float offset);
    float Scrollable() const;
    bool Dragging() const { return dragging_; }

    // The event system's drag, in screen pixels (positive up).
    void BeginDrag();
    void Drag(float screenDeltaY);
    void EndDrag();
    // Wheel steps, positive away from the user (towards the top of the content).
    void Scroll(float steps);

    // Scrolls as little as needed to bring an item (a rectangle under the content) wholly into view.
    void ShowItem(const UIRect* item);

    // Whether a world point lies inside the viewport.
    bool ViewportContains(Vector3 world) const;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float UnitsPerPixel() const;
    void Apply();
    UIRect* rect_ = nullptr;
    float offset_ = 0;
    float velocity_ = 0;
    bool dragging_ = false;
};
