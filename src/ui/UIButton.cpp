// Interface buttons and their registry.
#include "ui/UIButton.h"

#include "ui/UIEventSystem.h"
#include "ui/UIGraphic.h"
#include "ui/UIGroupAlpha.h"
#include "ui/UIRect.h"

#include <algorithm>

namespace {
// The list is created on the first call, so it exists by the time the first button's Awake adds to
// it.
std::vector<UIButton*>& Registry() {
    static std::vector<UIButton*> all;
    return all;
}
} // namespace

const std::vector<UIButton*>& UIButton::All() {
    return Registry();
}

void UIButton::Awake() {
    Registry().push_back(this);
    rect_ = GetGameObject()->GetComponent<UIRect>();
    if (!rect_) rect_ = GetGameObject()->AddComponent<UIRect>();
}

// Takes the button out of the list and out of the event system, so neither keeps a pointer to a
// destroyed object.
void UIButton::OnDestroy() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    UIEventSystem::Forget(this);
}

void UIButton::OnDisable() {
    // Hidden while held: the press ends without a click.
    if (pressed_) PointerUp();
    // Comes after PointerUp, which doesn't need the event system. With its pointer cleared, the
    // later release finds no button and can't click.
    UIEventSystem::Forget(this);
}

bool UIButton::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && UIGroupAlpha::Interactable(GetGameObject());
}

int UIButton::RaycastOrder() const {
    const UIGraphic* g = GetGameObject()->GetComponent<UIGraphic>();
    return g ? g->SortingOrder() : 0;
}

void UIButton::PointerDown() {
    pressed_ = true;
    eventPointerDown.Invoke();
}

void UIButton::PointerUp() {
    pressed_ = false;
    eventPointerUp.Invoke();
}

// Listeners to the pointer event run before the action. Click() raises only the second event.
void UIButton::PointerClick() {
    eventPointerClick.Invoke();
    eventClick.Invoke();
}
