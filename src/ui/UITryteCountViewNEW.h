// The tryte count panel: slides in from the top edge during the reward animation and back out after it.
#pragma once
#include "engine/Maths.h"
#include "engine/Scene.h"
#include "engine/Tween.h"

class TextLabel;

// A caption and a TryteLabelNEW in screen space near the top of the screen. Positions are fractions
// of the game camera's pixel size, so the panel follows the window.
class UITryteCountViewNEW : public Behaviour {
public:
    static constexpr float SLIDE_TIME = 0.45f;
    static constexpr int SORTING_ORDER = 950;

    TextLabel* label = nullptr;

    void Show();
    void Hide();
    bool IsShown() const { return _shown; }
    // The world point the trytes fly into: the count label's place on screen.
    Vector3 CollectPoint() const;

    void Awake() override;

private:
    void Apply();

    TextLabel* _caption = nullptr;
    // The panel's height, as a fraction of the screen: on screen at 0, off screen above the top edge at 1.
    float _offset = 1;
    float _canvas_alpha = 0;
    bool _shown = false;
    Tween _tweener;
};
