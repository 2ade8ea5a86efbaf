// The safe-area borders: measures the screen's unsafe insets and sizes four interface borders to them.
#pragma once
#include "core/Delegates.h"
#include "core/Singleton.h"
#include "engine/Display.h"

class UICanvas;
class UIRect;

// Its borders live on a screen canvas of their own, each anchored to its edge, BORDER_SIZE reference
// units plus the inset thick, in the background colour (they hide what lies under a notch). Offsets are
// in reference units: the canvas is 720 units tall and keeps the screen's aspect, so one factor
// (720 / screen height) converts pixels for all four sides. Listeners hear EventOnBorderChanged after
// every change of the safe area (once per change).
class TavoBorder : public Singleton<TavoBorder> {
public:
    static constexpr float kBorderSize = 10;

    VoidDelegate eventOnBorderChanged;
    UIRect* borderTop = nullptr;
    UIRect* borderBottom = nullptr;
    UIRect* borderLeft = nullptr;
    UIRect* borderRight = nullptr;
    float offsetTop = 0, offsetBottom = 0;

    float OffsetLeft() const { return offsetLeft_; }
    float OffsetRight() const { return offsetRight_; }
    void UpdateBorders();

    void Init() override;
    void LateUpdate() override;

private:
    UICanvas* canvas_ = nullptr;
    float offsetLeft_ = 0, offsetRight_ = 0;
    Rect savedSafeArea_{-1, -1, -1, -1};
};
