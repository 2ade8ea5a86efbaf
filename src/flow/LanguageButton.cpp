// The language buttons.
#include "flow/LanguageButton.h"

#include "engine/Localization.h"
#include "ui/TavoButtonNEW2.h"
#include "ui/UIButton.h"

// Turns a click into a language change in Localization, and each late update compares the current
// language with local_language to set the highlight. OnClick touches no look itself, so a language
// set by other code shows the same way.
void LanguageButton::Awake() {
    _btn = gameObject()->GetComponent<UIButton>();
    _tavo_btn = gameObject()->GetComponent<TavoButtonNEW2>();
}

void LanguageButton::OnEnable() {
    if (_btn) _btn->EventClick.Add(this, &LanguageButton::OnClick);
}

void LanguageButton::OnDisable() {
    if (_btn) _btn->EventClick.Remove(this, &LanguageButton::OnClick);
}

void LanguageButton::OnClick() {
    Localization::SetCurrentLanguage(local_language);
}

void LanguageButton::LateUpdate() {
    if (!_tavo_btn) return;
    if (Localization::CurrentLanguage() == local_language) {
        _tavo_btn->sticky_down_state = true;
        _tavo_btn->EnterDownState();
    } else {
        _tavo_btn->sticky_down_state = false;
        // While pressed is set the down look stays, so a press in progress is not cut short.
        if (_tavo_btn->IsDown() && !_tavo_btn->pressed) _tavo_btn->ExitDownState();
    }
}
