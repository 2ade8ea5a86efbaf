// Vertical scrolling: drag with inertia, wheel, page keys, and the fade of items at the viewport's edges.
#include "ui/UIScrollView.h"

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "ui/ScreenSpace.h"
#include "ui/UIEventSystem.h"
#include "ui/UIGroupAlpha.h"
#include "ui/UIRect.h"

#include <algorithm>
#include <cmath>

// Keeps one number, the offset in viewport units, and places the content from it. Drags, wheel
// steps, page keys and ShowItem() change the offset and clamp it to 0..Scrollable(); Apply() then
// writes it to the content's position and recomputes the fade of the items. Update() only moves
// the offset while a released drag coasts, and relies on LateUpdate() to clamp once more and apply
// it.
void UIScrollView::Awake() {
    rect_ = GetGameObject()->GetComponent<UIRect>();
    if (!rect_) rect_ = GetGameObject()->AddComponent<UIRect>();
}

void UIScrollView::OnDisable() {
    dragging_ = false;
    velocity_ = 0;
    UIEventSystem::Forget(this);
}

void UIScrollView::OnDestroy() {
    UIEventSystem::Forget(this);
}

// Content shorter than the viewport gives 0, which pins the clamped offset to the top.
float UIScrollView::Scrollable() const {
    if (!content || !rect_) return 0;
    return std::max(0.0f, content->size().y - rect_->size().y);
}

float UIScrollView::VerticalNormalizedPosition() const {
    const float s = Scrollable();
    return s > 0 ? 1.0f - offset_ / s : 1.0f;
}

void UIScrollView::SetVerticalNormalizedPosition(float v) {
    SetOffset((1.0f - Mathf::Clamp01(v)) * Scrollable());
}

void UIScrollView::SetOffset(float offset) {
    offset_ = Mathf::Clamp(offset, 0.0f, Scrollable());
    velocity_ = 0;
    Apply();
}

float UIScrollView::UnitsPerPixel() const {
    Camera* cam = ScreenSpace::GameCamera();
    if (!cam || cam->PixelHeight() <= 0) return 0;
    const float scale = std::fabs(GetTransform().LossyScale().y);
    // orthographicSize is half the view's height, so size 5 on 1000 pixels is 0.01 world units per
    // pixel, or 0.02 local units at scale 0.5. A zero result makes a drag move nothing.
    return scale > 1e-6f ? 2.0f * cam->orthographicSize / float(cam->PixelHeight()) / scale : 0.0f;
}

void UIScrollView::BeginDrag() {
    dragging_ = true;
    velocity_ = 0;
}

void UIScrollView::Drag(float screenDeltaY) {
    // The content follows the finger: dragging up shows what lies further down.
    const float d = screenDeltaY * UnitsPerPixel();
    offset_ = Mathf::Clamp(offset_ + d, 0.0f, Scrollable());
    const float dt = Time::UnscaledDeltaTime();
    // Half old, half new, so one jerky event does not set the release speed: 2 followed by 0.1
    // units in 0.02 s (5 per second) gives 3.5.
    if (dt > 0) velocity_ = Mathf::Lerp(velocity_, d / dt, 0.5f);
    Apply();
}

void UIScrollView::EndDrag() {
    dragging_ = false;
}

void UIScrollView::Scroll(float steps) {
    velocity_ = 0;
    SetOffset(offset_ - steps * wheelStep);
}

void UIScrollView::ShowItem(const UIRect* item) {
    if (!item || !content || !rect_) return;
    // The item is measured through its transform, so the current offset has to be laid out first.
    Apply();
    const Rect r = item->GetRect();
    const float lo = GetTransform().InverseTransformPoint(item->GetTransform().TransformPoint({0, r.y, 0})).y;
    const float hi =
        GetTransform().InverseTransformPoint(item->GetTransform().TransformPoint({0, r.y + r.height, 0})).y;
    const Rect view = rect_->GetRect();
    // A larger offset lifts the content, bringing what lies below into view.
    if (hi > view.y + view.height)
        SetOffset(offset_ - (hi - (view.y + view.height)));
    else if (lo < view.y)
        SetOffset(offset_ + (view.y - lo));
}

bool UIScrollView::ViewportContains(Vector3 world) const {
    return rect_ && rect_->ContainsWorld(world);
}

void UIScrollView::Update() {
    if (keyboardScroll && rect_) {
        // A fifth of the previous page stays in view as overlap.
        const float page = rect_->size().y * 0.8f;
        if (Input::GetKeyDown(KeyCode::PageDown)) SetOffset(offset_ + page);
        if (Input::GetKeyDown(KeyCode::PageUp)) SetOffset(offset_ - page);
        if (Input::GetKeyDown(KeyCode::Home)) SetOffset(0);
        if (Input::GetKeyDown(KeyCode::End)) SetOffset(Scrollable());
    }
    if (!dragging_ && velocity_ != 0) {
        const float dt = Time::UnscaledDeltaTime();
        offset_ = Mathf::Clamp(offset_ + velocity_ * dt, 0.0f, Scrollable());
        // Raising the rate to dt makes the slowdown independent of frame rate: two steps of 0.25 s
        // multiply to the same factor as one of 0.5 s.
        velocity_ *= std::pow(decelerationRate, dt);
        // The decay alone would never reach zero, and at either end there is nothing left to move.
        if (std::fabs(velocity_) < 0.05f || offset_ <= 0 || offset_ >= Scrollable()) velocity_ = 0;
    }
}

void UIScrollView::LateUpdate() {
    // The content may have shrunk: offset 6 with only 4 left to scroll becomes 4.
    offset_ = Mathf::Clamp(offset_, 0.0f, Scrollable());
    Apply();
}

void UIScrollView::Apply() {
    if (!content || !rect_) return;
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->anchoredPosition = {0, offset_};
    content->ApplyLayout();
    const Rect view = rect_->GetRect();
    for (Transform* child : content->GetTransform().Children()) {
        UIRect* item = child->GetGameObject()->GetComponent<UIRect>();
        if (!item) continue;
        item->ApplyLayout();
        UIGroupAlpha* group = child->GetGameObject()->GetComponent<UIGroupAlpha>();
        if (!group) group = child->GetGameObject()->AddComponent<UIGroupAlpha>();
        // Faded by how far it sticks out of the viewport: gone once FADE_SHARE of it is outside, so what
        // lies around the viewport (a title, a button) never shows an item over it.
        const Rect r = item->GetRect();
        const Vector3 lo =
            GetTransform().InverseTransformPoint(item->GetTransform().TransformPoint({0, r.y, 0}));
        const Vector3 hi =
            GetTransform().InverseTransformPoint(item->GetTransform().TransformPoint({0, r.y + r.height, 0}));
        const float h = hi.y - lo.y;
        const float inside = std::min(hi.y, view.y + view.height) - std::max(lo.y, view.y);
        // With height 1 and a share of 0.04, 0.01 outside gives 0.75 and 0.04 gives 0. Wholly
        // outside, `inside` turns negative and the clamp holds 0.
        group->clip = h > 0 ? Mathf::Clamp01(1.0f - (h - inside) / (h * kFadeShare)) : 1.0f;
    }
}
