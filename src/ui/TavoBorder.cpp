// Safe-area measuring and border sizing.
#include "ui/TavoBorder.h"

#include "ui/UIBuild.h"
#include "ui/UIImage.h"

// Builds four edge borders on a canvas of its own and keeps each as thick as the screen's inset
// plus a fixed part. Init creates them through one shared lambda and measures once; LateUpdate
// then compares the display's safe area with the saved one and, when they differ, calls
// UpdateBorders to resize them and tell the listeners.
void TavoBorder::Init() {
    canvas_ = UIBuild::Canvas(GetScene(), "Safe Area Canvas", UICanvas::Mode::Screen);
    canvas_->GetTransform().SetParent(&GetTransform(), false);
    auto border = [this](const char* name, Vector2 edge, Vector2 stretch) {
        UIImage* img = UIBuild::Image(canvas_->GetGameObject(), name, {kBorderSize, kBorderSize},
                                      UIBuild::COL::BACKGROUND, 950);
        img->raycastTarget = false;
        UIRect* r = img->RectTransform();
        // Stretched along its edge, BORDER_SIZE thick across it.
        r->anchorMin = {stretch.x > 0 ? 0.0f : edge.x, stretch.y > 0 ? 0.0f : edge.y};
        r->anchorMax = {stretch.x > 0 ? 1.0f : edge.x, stretch.y > 0 ? 1.0f : edge.y};
        // The pivot lies on the screen's edge, so a thicker border grows inward only.
        r->pivot = edge;
        r->sizeDelta = {stretch.x > 0 ? 0.0f : kBorderSize, stretch.y > 0 ? 0.0f : kBorderSize};
        return r;
    };
    borderTop = border("Border Top", {0.5f, 1}, {1, 0});
    borderBottom = border("Border Bottom", {0.5f, 0}, {1, 0});
    borderLeft = border("Border Left", {0, 0.5f}, {0, 1});
    borderRight = border("Border Right", {1, 0.5f}, {0, 1});
    UpdateBorders();
}

void TavoBorder::LateUpdate() {
    if (!(Display::Get().SafeArea() == savedSafeArea_)) UpdateBorders();
}

void TavoBorder::UpdateBorders() {
    const IDisplay& d = Display::Get();
    const Rect safe = d.SafeArea();
    const float w = float(d.Width()), h = float(d.Height());
    if (w <= 0 || h <= 0) return;
    const float k = UICanvas::kReferenceHeight / h;
    // The safe area's y counts from the bottom, so the top inset is what remains above it. At 2400
    // pixels high k is 0.3: y = 60 and height 2220 leave 120 pixels, or 36 units, at the top and
    // 18 units at the bottom.
    offsetTop = (h - (safe.y + safe.height)) * k;
    offsetBottom = safe.y * k;
    offsetLeft_ = safe.x * k;
    offsetRight_ = (w - (safe.x + safe.width)) * k;
    borderTop->sizeDelta.y = offsetTop + kBorderSize;
    borderBottom->sizeDelta.y = offsetBottom + kBorderSize;
    borderLeft->sizeDelta.x = offsetLeft_ + kBorderSize;
    borderRight->sizeDelta.x = offsetRight_ + kBorderSize;
    savedSafeArea_ = safe;
    // Raised last, so listeners read offsets and sizes that are already up to date.
    eventOnBorderChanged.Invoke();
}
