// The tryte count panel: slides down from the top edge during the reward animation and back up after it.
#pragma once
#include "engine/Maths.h"
#include "engine/Scene.h"
#include "engine/Tween.h"

class UIGroupAlpha;
class UIRect;
class UIText;

// Put it on an object under a screen canvas: it anchors its own rectangle to the top centre, builds its
// hexagon, caption and count (a TryteLabel) and starts off screen, one panel height up, at group
// alpha 0. Show and Hide slide the anchored position in 0.45 s with cubic ease-in-out; the panel
// stays clear of the safe-area border at the top.
class TryteCountPanel : public Behaviour {
public:
    static constexpr float kSlideTime = 0.45f;

    UIGroupAlpha* canvasGroup = nullptr;
    UIText* label = nullptr;
    UIRect* rt = nullptr;

    void Show();
    void Hide();
    bool IsShown() const { return shown_; }
    // Where the trytes fly to: the count's rectangle.
    UIRect* CollectTarget() const;
    Vector2 OnscreenPosition() const { return positionOnscreen_; }
    Vector2 OffscreenPosition() const { return positionOffscreen_; }

    void Awake() override;

private:
    // On screen below the top border as it is now; off screen one panel height above that.
    void PlaceFromBorder();
    void SlideTo(Vector2 to);

    Vector2 positionOnscreen_;
    Vector2 positionOffscreen_;
    Tween tweener_;
    bool shown_ = false;
};
