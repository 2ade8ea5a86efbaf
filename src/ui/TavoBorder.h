// The safe-area borders: measures the screen's unsafe insets and sizes four interface borders to them.
#pragma once
#include "core/Delegates.h"
#include "core/MonoSingleton.h"
#include "engine/Display.h"

class UICanvas;
class UIRect;

// Its borders live on a screen canvas of their own, each anchored to its edge, BORDER_SIZE reference
// units plus the inset thick, in the background colour (they hide what lies under a notch). Offsets are
// in reference units: the canvas is 720 units tall and keeps the screen's aspect, so one factor
// (720 / screen height) converts pixels for all four sides. Listeners hear EventOnBorderChanged after
// every change of the safe area (once per change).
class TavoBorder : public MonoSingleton<TavoBorder> {
public:
    static constexpr float BORDER_SIZE = 10;

    VoidDelegate EventOnBorderChanged;
    UIRect* border_top = nullptr;
    UIRect* border_bottom = nullptr;
    UIRect* border_left = nullptr;
    UIRect* border_right = nullptr;
    float offset_top = 0, offset_bottom = 0;

    float offsetLeft() const { return _offset_left; }
    float offsetRight() const { return _offset_right; }
    void UpdateBorders();

    void Init() override;
    void LateUpdate() override;

private:
    UICanvas* _canvas = nullptr;
    float _offset_left = 0, _offset_right = 0;
    Rect _saved_safe_area{-1, -1, -1, -1};
};
