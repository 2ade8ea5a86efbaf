// Interface buttons and their registry.
#include "ui/UIButton.h"

#include "ui/UIEventSystem.h"
#include "ui/UIGraphic.h"
#include "ui/UIGroupAlpha.h"
#include "ui/UIRect.h"

#include <algorithm>

namespace {
// Gives buttons a shared registry and turns pointer calls into their events. Awake adds the button
// and OnDestroy takes it out; OnDisable and OnDestroy both make the event system drop its pointer
// to the button.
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
    _rect = gameObject()->GetComponent<UIRect>();
    if (!_rect) _rect = gameObject()->AddComponent<UIRect>();
}

void UIButton::OnDestroy() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    UIEventSystem::Forget(this);
}

void UIButton::OnDisable() {
    // Hidden while held: the press ends without a click.
    if (_pressed) PointerUp();
    // With the held button forgotten, the later release finds nothing to lift or click, so
    // PointerUp is not called a second time.
    UIEventSystem::Forget(this);
}

bool UIButton::IsInteractable() const {
    return interactable && isActiveAndEnabled() && UIGroupAlpha::Interactable(gameObject());
}

int UIButton::raycastOrder() const {
    const UIGraphic* g = gameObject()->GetComponent<UIGraphic>();
    return g ? g->sortingOrder() : 0;
}

void UIButton::PointerDown() {
    _pressed = true;
    EventPointerDown.Invoke();
}

void UIButton::PointerUp() {
    _pressed = false;
    EventPointerUp.Invoke();
}

void UIButton::PointerClick() {
    // Pointer listeners run before the button's action.
    EventPointerClick.Invoke();
    EventClick.Invoke();
}
