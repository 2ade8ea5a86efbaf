// Pointer tracking and dispatch to buttons and scroll views.
#include "ui/UIEventSystem.h"

#include "engine/Input.h"
#include "engine/Mesh.h"
#include "ui/ScreenSpace.h"
#include "ui/UIButton.h"
#include "ui/UIGraphic.h"
#include "ui/UIGroupAlpha.h"
#include "ui/UIRect.h"
#include "ui/UIScrollView.h"

#include <algorithm>
#include <cmath>

namespace {
template <class T> T* InParents(GameObject* o) {
    for (; o;) {
        if (T* t = o->GetComponent<T>())
            if (t->isActiveAndEnabled()) return t;
        Transform* p = o->transform.parent();
        o = p ? p->gameObject() : nullptr;
    }
    return nullptr;
}

// Outside a scroll view's viewport its items are faded out and take no presses.
bool InsideViewports(GameObject* o, Vector3 world) {
    for (Transform* p = o->transform.parent(); p; p = p->parent())
        if (UIScrollView* s = p->gameObject()->GetComponent<UIScrollView>())
            if (s->isActiveAndEnabled() && !s->ViewportContains(world)) return false;
    return true;
}
} // namespace

UIGraphic* UIEventSystem::RaycastGraphic(Vector2 screen) {
    if (!ScreenSpace::GameCamera()) return nullptr;
    const Vector3 world = ScreenSpace::ScreenToWorld(screen);
    UIGraphic* best = nullptr;
    for (UIGraphic* g : UIGraphic::All()) {
        if (!g->raycastTarget || !g->isActiveAndEnabled() || !g->renderer() || !g->renderer()->visible)
            continue;
        if (!Scene::HasCurrent() || &g->scene() != &Scene::Current()) continue;
        if (UIGroupAlpha::EffectiveAlpha(g->gameObject()) <= 0.01f) continue;
        if (!g->rectTransform()->ContainsWorld(world) || !InsideViewports(g->gameObject(), world)) continue;
        // Later graphics of the same order draw on top.
        if (!best || g->sortingOrder() >= best->sortingOrder()) best = g;
    }
    return best;
}

UIButton* UIEventSystem::ButtonAt(Vector2 screen) {
    UIGraphic* g = RaycastGraphic(screen);
    UIButton* b = g ? InParents<UIButton>(g->gameObject()) : nullptr;
    return b && b->IsInteractable() ? b : nullptr;
}

void UIEventSystem::Forget(UIButton* button) {
    if (Exists() && Instance()->_button == button) Instance()->_button = nullptr;
}

void UIEventSystem::Forget(UIScrollView* view) {
    if (Exists() && Instance()->_scroll == view) {
        Instance()->_scroll = nullptr;
        Instance()->_dragging = false;
    }
}

bool UIEventSystem::PressStarted(Vector2& at, int& finger) const {
    for (const Touch& t : Input::touches())
        if (t.phase == TouchPhase::Began ||
            (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled &&
             std::find(_prevFingers.begin(), _prevFingers.end(), t.fingerId) == _prevFingers.end())) {
            at = t.position;
            finger = t.fingerId;
            return true;
        }
    if (Input::touchCount() == 0 && Input::GetMouseButtonDown(0)) {
        at = Input::mousePosition();
        finger = -1;
        return true;
    }
    return false;
}

void UIEventSystem::Begin(Vector2 at, int finger) {
    keysInUse = false;
    _began = true;
    _tracking = true;
    _finger = finger;
    _start = _last = at;
    _dragging = false;
    UIGraphic* hit = RaycastGraphic(at);
    _button = hit ? InParents<UIButton>(hit->gameObject()) : nullptr;
    if (_button && !_button->IsInteractable()) _button = nullptr;
    _scroll = hit ? InParents<UIScrollView>(hit->gameObject()) : nullptr;
    if (_button) _button->PointerDown();
}

void UIEventSystem::Release(bool click) {
    UIButton* b = _button;
    _button = nullptr;
    if (_scroll && _dragging) _scroll->EndDrag();
    _scroll = nullptr;
    _tracking = _dragging = false;
    if (!b) return;
    b->PointerUp();
    if (click && b->IsInteractable() && b->rectTransform()->ContainsScreen(_last)) b->PointerClick();
}

void UIEventSystem::Update() {
    _began = false;
    if (Input::AnyKeyDown()) keysInUse = true;
    if (!_tracking) {
        Vector2 at;
        int finger = -1;
        if (PressStarted(at, finger)) Begin(at, finger);
    } else {
        bool released = false, cancelled = false;
        Vector2 now = _last;
        if (_finger >= 0) {
            // A finger no longer listed has lifted where it was last seen.
            released = true;
            for (const Touch& t : Input::touches())
                if (t.fingerId == _finger) {
                    now = t.position;
                    released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                    cancelled = t.phase == TouchPhase::Canceled;
                    break;
                }
        } else {
            released = !Input::GetMouseButton(0);
            if (!released) now = Input::mousePosition();
        }
        if (_scroll) {
            const float threshold = ScreenSpace::ScreenSize().y * DRAG_FRACTION;
            if (!_dragging && std::fabs(now.y - _start.y) > threshold) {
                _dragging = true;
                _scroll->BeginDrag();
                if (_button) {
                    _button->PointerUp();
                    _button = nullptr;
                }
                // The drag starts from here, so the content does not jump by the threshold.
                _last = now;
            }
            if (_dragging && now.y != _last.y) _scroll->Drag(now.y - _last.y);
        }
        _last = now;
        if (released) Release(!cancelled);
    }
    _prevFingers.clear();
    for (const Touch& t : Input::touches()) _prevFingers.push_back(t.fingerId);
    const float wheel = Input::mouseScrollDelta();
    if (wheel != 0 && !_dragging)
        if (UIGraphic* g = RaycastGraphic(Input::mousePosition()))
            if (UIScrollView* s = InParents<UIScrollView>(g->gameObject())) s->Scroll(wheel);
}
