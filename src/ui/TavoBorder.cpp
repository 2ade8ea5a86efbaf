// Safe-area measuring and border sizing.
#include "ui/TavoBorder.h"

#include "ui/UIBuild.h"
#include "ui/UIImage.h"

// Keeps four edge strips as thick as the screen's unsafe insets. Init builds the strips and
// measures once, then LateUpdate compares the safe area with the saved one and calls UpdateBorders
// on a difference. UpdateBorders writes to all four strips, so they must exist before it runs.
void TavoBorder::Init() {
    _canvas = UIBuild::Canvas(scene(), "Safe Area Canvas", UICanvas::Mode::Screen);
    _canvas->transform().SetParent(&transform(), false);
    auto border = [this](const char* name, Vector2 edge, Vector2 stretch) {
        UIImage* img = UIBuild::Image(_canvas->gameObject(), name, {BORDER_SIZE, BORDER_SIZE},
                                      UIBuild::COL::BACKGROUND, 950);
        img->raycastTarget = false;
        UIRect* r = img->rectTransform();
        // Stretched along its edge, BORDER_SIZE thick across it.
        r->anchorMin = {stretch.x > 0 ? 0.0f : edge.x, stretch.y > 0 ? 0.0f : edge.y};
        // Equal anchors fix a strip to one line, while 0 to 1 spans the canvas: the top border
        // gets x from 0 to 1 and y at 1.
        r->anchorMax = {stretch.x > 0 ? 1.0f : edge.x, stretch.y > 0 ? 1.0f : edge.y};
        // With the pivot on the screen edge, a larger sizeDelta grows the strip inwards only.
        r->pivot = edge;
        r->sizeDelta = {stretch.x > 0 ? 0.0f : BORDER_SIZE, stretch.y > 0 ? 0.0f : BORDER_SIZE};
        return r;
    };
    border_top = border("Border Top", {0.5f, 1}, {1, 0});
    border_bottom = border("Border Bottom", {0.5f, 0}, {1, 0});
    border_left = border("Border Left", {0, 0.5f}, {0, 1});
    border_right = border("Border Right", {1, 0.5f}, {0, 1});
    UpdateBorders();
}

void TavoBorder::LateUpdate() {
    if (!(Display::Get().safeArea() == _saved_safe_area)) UpdateBorders();
}

void TavoBorder::UpdateBorders() {
    const IDisplay& d = Display::Get();
    const Rect safe = d.safeArea();
    const float w = float(d.width()), h = float(d.height());
    // Returns before the safe area is saved, so a window without a size is measured again on a
    // later frame.
    if (w <= 0 || h <= 0) return;
    const float k = UICanvas::REFERENCE_HEIGHT / h;
    // The safe area is measured from the bottom, so the top inset is what remains above it. With h
    // = 1440, k is 0.5: an inset of 100 pixels gives an offset of 50 and a strip 60 units thick.
    offset_top = (h - (safe.y + safe.height)) * k;
    offset_bottom = safe.y * k;
    _offset_left = safe.x * k;
    _offset_right = (w - (safe.x + safe.width)) * k;
    border_top->sizeDelta.y = offset_top + BORDER_SIZE;
    border_bottom->sizeDelta.y = offset_bottom + BORDER_SIZE;
    border_left->sizeDelta.x = _offset_left + BORDER_SIZE;
    border_right->sizeDelta.x = _offset_right + BORDER_SIZE;
    _saved_safe_area = safe;
    EventOnBorderChanged.Invoke();
}
