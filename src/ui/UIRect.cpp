// Anchored rectangles: layout within the parent and hit tests.
#include "ui/UIRect.h"

#include "render/PinToGrid.h"
#include "ui/ScreenSpace.h"

// Looks at the direct parent only. A parent object without a UIRect makes this rectangle a root.
UIRect* UIRect::ParentRect() const {
    Transform* p = GetTransform().Parent();
    return p ? p->GetGameObject()->GetComponent<UIRect>() : nullptr;
}

// Climbs to the root on each call, so nothing is cached and a parent's change shows at once. In a
// parent 10 wide, anchors 0 to 1 with a sizeDelta of -1 give 9.
Vector2 UIRect::size() const {
    const UIRect* parent = ParentRect();
    if (!parent) return sizeDelta;
    const Vector2 ps = parent->size();
    return {sizeDelta.x + ps.x * (anchorMax.x - anchorMin.x),
            sizeDelta.y + ps.y * (anchorMax.y - anchorMin.y)};
}

// The inverse of size(): a width of 4 stretched across a parent 10 wide needs a sizeDelta of -6.
void UIRect::SetSize(Vector2 s) {
    const UIRect* parent = ParentRect();
    const Vector2 ps = parent ? parent->size() : Vector2::Zero();
    sizeDelta = {s.x - ps.x * (anchorMax.x - anchorMin.x), s.y - ps.y * (anchorMax.y - anchorMin.y)};
}

void UIRect::Anchor(Vector2 point) {
    // Read before the anchors change, because the size depends on them. With both anchors equal,
    // the parent's share is zero and sizeDelta alone is the size.
    const Vector2 s = size();
    anchorMin = anchorMax = pivot = point;
    sizeDelta = s;
}

Rect UIRect::GetRect() const {
    const Vector2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void UIRect::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    sizeDelta = {0, 0};
}

void UIRect::ApplyLayout() {
    const UIRect* parent = ParentRect();
    if (!parent || GetGameObject()->GetComponent<PinToGrid>()) return;
    const Rect pr = parent->GetRect();
    const Vector2 ps{pr.width, pr.height};
    // The pivot picks the point between the anchors: 0.2 and 0.6 with a pivot of 0.5 give 0.4 of
    // the parent. Only x and y are written below, so z is kept.
    const float ax = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
    const float ay = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
    Vector3 p = GetTransform().localPosition;
    p.x = pr.x + ps.x * ax + anchoredPosition.x;
    p.y = pr.y + ps.y * ay + anchoredPosition.y;
    GetTransform().localPosition = p;
}

// The edges count as inside.
bool UIRect::ContainsLocal(Vector2 local) const {
    const Rect r = GetRect();
    return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

// Testing in local space takes the object's rotation and scale into account; depth is ignored.
bool UIRect::ContainsWorld(Vector3 world) const {
    const Vector3 l = GetTransform().InverseTransformPoint(world);
    return ContainsLocal({l.x, l.y});
}

bool UIRect::ContainsScreen(Vector2 screen) const {
    if (!ScreenSpace::GameCamera()) return false;
    return ContainsWorld(ScreenSpace::ScreenToWorld(screen));
}

// This differs from the transform's position unless the pivot is (0.5, 0.5).
Vector3 UIRect::WorldCentre() const {
    const Rect r = GetRect();
    return GetTransform().TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
}
