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
// The search starts at the object itself and returns the nearest match. A disabled component is
// passed over and the climb goes on above it.
template <class T> T* InParents(GameObject* o) {
    for (; o;) {
        if (T* t = o->GetComponent<T>())
            if (t->IsActiveAndEnabled()) return t;
        Transform* p = o->transform.Parent();
        o = p ? p->GetGameObject() : nullptr;
    }
    return nullptr;
}

// Outside a scroll view's viewport its items are faded out and take no presses.
bool InsideViewports(GameObject* o, Vector3 world) {
    // Starting at the parent leaves a scroll view's own graphic untested against its own viewport.
    // With nested views, each enabled one must contain the point.
    for (Transform* p = o->transform.Parent(); p; p = p->Parent())
        if (UIScrollView* s = p->GetGameObject()->GetComponent<UIScrollView>())
            if (s->IsActiveAndEnabled() && !s->ViewportContains(world)) return false;
    return true;
}
} // namespace

// Walks all graphics and keeps the one with the highest sorting order. The cheap flag checks come
// first; the rectangle and viewport tests, which need the world point, come last.
UIGraphic* UIEventSystem::RaycastGraphic(Vector2 screen) {
    if (!ScreenSpace::GameCamera()) return nullptr;
    const Vector3 world = ScreenSpace::ScreenToWorld(screen);
    UIGraphic* best = nullptr;
    for (UIGraphic* g : UIGraphic::All()) {
        if (!g->raycastTarget || !g->IsActiveAndEnabled() || !g->Renderer() || !g->Renderer()->visible)
            continue;
        // HasCurrent() is asked first so that Current() is only called when there is a scene.
        // Graphics of other scenes take no presses.
        if (!Scene::HasCurrent() || &g->GetScene() != &Scene::Current()) continue;
        // The product of the groups counts here, so a graphic faded by several groups together
        // lets the press through to what lies below it.
        if (UIGroupAlpha::EffectiveAlpha(g->GetGameObject()) <= 0.01f) continue;
        if (!g->RectTransform()->ContainsWorld(world) || !InsideViewports(g->GetGameObject(), world))
            continue;
        // Later graphics of the same order draw on top.
        if (!best || g->SortingOrder() >= best->SortingOrder()) best = g;
    }
    return best;
}

// Only the nearest enabled button above the hit graphic is considered. If it is not interactable
// the answer is nullptr, not a button further up or behind.
UIButton* UIEventSystem::ButtonAt(Vector2 screen) {
    UIGraphic* g = RaycastGraphic(screen);
    UIButton* b = g ? InParents<UIButton>(g->GetGameObject()) : nullptr;
    return b && b->IsInteractable() ? b : nullptr;
}

void UIEventSystem::Forget(UIButton* button) {
    if (Exists() && Instance()->button_ == button) Instance()->button_ = nullptr;
}

// Ends the drag along with the view, since dragging_ may only be true while scroll_ is set.
// tracking_ stays on, so the pointer still held is not taken for a new press.
void UIEventSystem::Forget(UIScrollView* view) {
    if (Exists() && Instance()->scroll_ == view) {
        Instance()->scroll_ = nullptr;
        Instance()->dragging_ = false;
    }
}

// A finger counts as new when its phase is Began, or when it is still down but was not listed last
// frame. So finger 3 first seen already moving still starts a press. The mouse is asked only when
// no touch is listed, and reports finger -1.
bool UIEventSystem::PressStarted(Vector2& at, int& finger) const {
    for (const Touch& t : Input::Touches())
        if (t.phase == TouchPhase::Began ||
            (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled &&
             std::find(prevFingers_.begin(), prevFingers_.end(), t.fingerId) == prevFingers_.end())) {
            at = t.position;
            finger = t.fingerId;
            return true;
        }
    if (Input::TouchCount() == 0 && Input::GetMouseButtonDown(0)) {
        at = Input::MousePosition();
        finger = -1;
        return true;
    }
    return false;
}

// One raycast picks both the button and the scroll view, so a press on a button inside a list
// holds both until it is released or becomes a drag.
void UIEventSystem::Begin(Vector2 at, int finger) {
    keysInUse = false;
    began_ = true;
    tracking_ = true;
    finger_ = finger;
    start_ = last_ = at;
    dragging_ = false;
    UIGraphic* hit = RaycastGraphic(at);
    button_ = hit ? InParents<UIButton>(hit->GetGameObject()) : nullptr;
    if (button_ && !button_->IsInteractable()) button_ = nullptr;
    scroll_ = hit ? InParents<UIScrollView>(hit->GetGameObject()) : nullptr;
    if (button_) button_->PointerDown();
}

// The state is cleared before the button's events run, so a listener that asks for PressedButton()
// gets nullptr. Interactability is checked after PointerUp, because a listener may have just
// switched the button off.
void UIEventSystem::Release(bool click) {
    UIButton* b = button_;
    button_ = nullptr;
    if (scroll_ && dragging_) scroll_->EndDrag();
    scroll_ = nullptr;
    tracking_ = dragging_ = false;
    if (!b) return;
    b->PointerUp();
    if (click && b->IsInteractable() && b->RectTransform()->ContainsScreen(last_)) b->PointerClick();
}

void UIEventSystem::Update() {
    began_ = false;
    if (Input::AnyKeyDown()) keysInUse = true;
    if (!tracking_) {
        Vector2 at;
        int finger = -1;
        // The frame that starts a press does nothing more with it; movement and release are read
        // from the next update on.
        if (PressStarted(at, finger)) Begin(at, finger);
    } else {
        bool released = false, cancelled = false;
        Vector2 now = last_;
        if (finger_ >= 0) {
            // A finger no longer listed has lifted where it was last seen.
            released = true;
            for (const Touch& t : Input::Touches())
                if (t.fingerId == finger_) {
                    now = t.position;
                    released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                    cancelled = t.phase == TouchPhase::Canceled;
                    break;
                }
        } else {
            // On release the mouse position is not read, so the click is tested where the button
            // was last seen held.
            released = !Input::GetMouseButton(0);
            if (!released) now = Input::MousePosition();
        }
        if (scroll_) {
            // On a screen 1000 pixels tall the threshold is 15 pixels. Only vertical movement
            // counts, so a sideways slide stays a press.
            const float threshold = ScreenSpace::ScreenSize().y * kDragFraction;
            if (!dragging_ && std::fabs(now.y - start_.y) > threshold) {
                dragging_ = true;
                scroll_->BeginDrag();
                // Clearing button_ here means the later Release has no button to click.
                if (button_) {
                    button_->PointerUp();
                    button_ = nullptr;
                }
                // The drag starts from here, so the content does not jump by the threshold.
                last_ = now;
            }
            if (dragging_ && now.y != last_.y) scroll_->Drag(now.y - last_.y);
        }
        // Must come before Release, which tests last_ against the button's rectangle.
        last_ = now;
        if (released) Release(!cancelled);
    }
    // Refreshed every frame, after the press check and also while another pointer is tracked. A
    // second finger that went down during a press is therefore already known when the first one
    // lifts, and does not start a press of its own.
    prevFingers_.clear();
    for (const Touch& t : Input::Touches()) prevFingers_.push_back(t.fingerId);
    const float wheel = Input::MouseScrollDelta();
    // The wheel goes to the scroll view under the mouse, whether or not a press is held, but not
    // during a drag, which already moves the content.
    if (wheel != 0 && !dragging_)
        if (UIGraphic* g = RaycastGraphic(Input::MousePosition()))
            if (UIScrollView* s = InParents<UIScrollView>(g->GetGameObject())) s->Scroll(wheel);
}
