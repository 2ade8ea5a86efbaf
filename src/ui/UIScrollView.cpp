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

void UIScrollView::Awake() {
    _rect = gameObject()->GetComponent<UIRect>();
    if (!_rect) _rect = gameObject()->AddComponent<UIRect>();
}

void UIScrollView::OnDisable() {
    _dragging = false;
    _velocity = 0;
    UIEventSystem::Forget(this);
}

void UIScrollView::OnDestroy() {
    UIEventSystem::Forget(this);
}

float UIScrollView::scrollable() const {
    if (!content || !_rect) return 0;
    return std::max(0.0f, content->size().y - _rect->size().y);
}

float UIScrollView::verticalNormalizedPosition() const {
    const float s = scrollable();
    return s > 0 ? 1.0f - _offset / s : 1.0f;
}

void UIScrollView::SetVerticalNormalizedPosition(float v) {
    SetOffset((1.0f - Mathf::Clamp01(v)) * scrollable());
}

void UIScrollView::SetOffset(float offset) {
    _offset = Mathf::Clamp(offset, 0.0f, scrollable());
    _velocity = 0;
    Apply();
}

float UIScrollView::UnitsPerPixel() const {
    Camera* cam = ScreenSpace::GameCamera();
    if (!cam || cam->pixelHeight() <= 0) return 0;
    const float scale = std::fabs(transform().lossyScale().y);
    return scale > 1e-6f ? 2.0f * cam->orthographicSize / float(cam->pixelHeight()) / scale : 0.0f;
}

void UIScrollView::BeginDrag() {
    _dragging = true;
    _velocity = 0;
}

void UIScrollView::Drag(float screenDeltaY) {
    // The content follows the finger: dragging up shows what lies further down.
    const float d = screenDeltaY * UnitsPerPixel();
    _offset = Mathf::Clamp(_offset + d, 0.0f, scrollable());
    const float dt = Time::unscaledDeltaTime();
    if (dt > 0) _velocity = Mathf::Lerp(_velocity, d / dt, 0.5f);
    Apply();
}

void UIScrollView::EndDrag() {
    _dragging = false;
}

void UIScrollView::Scroll(float steps) {
    _velocity = 0;
    SetOffset(_offset - steps * wheelStep);
}

void UIScrollView::ShowItem(const UIRect* item) {
    if (!item || !content || !_rect) return;
    Apply();
    const Rect r = item->rect();
    const float lo = transform().InverseTransformPoint(item->transform().TransformPoint({0, r.y, 0})).y;
    const float hi =
        transform().InverseTransformPoint(item->transform().TransformPoint({0, r.y + r.height, 0})).y;
    const Rect view = _rect->rect();
    // A larger offset lifts the content, bringing what lies below into view.
    if (hi > view.y + view.height)
        SetOffset(_offset - (hi - (view.y + view.height)));
    else if (lo < view.y)
        SetOffset(_offset + (view.y - lo));
}

bool UIScrollView::ViewportContains(Vector3 world) const {
    return _rect && _rect->ContainsWorld(world);
}

void UIScrollView::Update() {
    if (keyboardScroll && _rect) {
        const float page = _rect->size().y * 0.8f;
        if (Input::GetKeyDown(KeyCode::PageDown)) SetOffset(_offset + page);
        if (Input::GetKeyDown(KeyCode::PageUp)) SetOffset(_offset - page);
        if (Input::GetKeyDown(KeyCode::Home)) SetOffset(0);
        if (Input::GetKeyDown(KeyCode::End)) SetOffset(scrollable());
    }
    if (!_dragging && _velocity != 0) {
        const float dt = Time::unscaledDeltaTime();
        _offset = Mathf::Clamp(_offset + _velocity * dt, 0.0f, scrollable());
        _velocity *= std::pow(decelerationRate, dt);
        if (std::fabs(_velocity) < 0.05f || _offset <= 0 || _offset >= scrollable()) _velocity = 0;
    }
}

void UIScrollView::LateUpdate() {
    _offset = Mathf::Clamp(_offset, 0.0f, scrollable());
    Apply();
}

void UIScrollView::Apply() {
    if (!content || !_rect) return;
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->anchoredPosition = {0, _offset};
    content->ApplyLayout();
    const Rect view = _rect->rect();
    for (Transform* child : content->transform().children()) {
        UIRect* item = child->gameObject()->GetComponent<UIRect>();
        if (!item) continue;
        item->ApplyLayout();
        UIGroupAlpha* group = child->gameObject()->GetComponent<UIGroupAlpha>();
        if (!group) group = child->gameObject()->AddComponent<UIGroupAlpha>();
        // Faded by how far it sticks out of the viewport: gone once FADE_SHARE of it is outside, so what
        // lies around the viewport (a title, a button) never shows an item over it.
        const Rect r = item->rect();
        const Vector3 lo = transform().InverseTransformPoint(item->transform().TransformPoint({0, r.y, 0}));
        const Vector3 hi =
            transform().InverseTransformPoint(item->transform().TransformPoint({0, r.y + r.height, 0}));
        const float h = hi.y - lo.y;
        const float inside = std::min(hi.y, view.y + view.height) - std::max(lo.y, view.y);
        group->clip = h > 0 ? Mathf::Clamp01(1.0f - (h - inside) / (h * FADE_SHARE)) : 1.0f;
    }
}
