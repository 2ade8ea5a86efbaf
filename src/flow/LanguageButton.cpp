// The language buttons.
#include "flow/LanguageButton.h"

#include "engine/Localization.h"
#include "ui/HexButton.h"
#include "ui/UIButton.h"

// A click only sets the current language. LateUpdate then compares that with the button's own
// language each frame, so the buttons need not know of one another.
void LanguageButton::Awake() {
    btn_ = GetGameObject()->GetComponent<UIButton>();
    tavoBtn_ = GetGameObject()->GetComponent<HexButton>();
}

void LanguageButton::OnEnable() {
    if (btn_) btn_->eventClick.Add(this, &LanguageButton::OnClick);
}

void LanguageButton::OnDisable() {
    if (btn_) btn_->eventClick.Remove(this, &LanguageButton::OnClick);
}

void LanguageButton::OnClick() {
    Localization::SetCurrentLanguage(localLanguage);
}

void LanguageButton::LateUpdate() {
    if (!tavoBtn_) return;
    if (Localization::CurrentLanguage() == localLanguage) {
        tavoBtn_->stickyDownState = true;
        tavoBtn_->EnterDownState();
    } else {
        tavoBtn_->stickyDownState = false;
        // A button still being pressed keeps its down look, and one already up is left alone.
        if (tavoBtn_->IsDown() && !tavoBtn_->pressed) tavoBtn_->ExitDownState();
    }
}
