// Re-localizing a label's text on a change of term, parameter or language.
#include "engine/LocalizedText.h"

#include "engine/Log.h"
#include "engine/Text.h"

TextLabel* LocalizedText::Label() {
    // A label once found is kept; while there is none, each call searches again, so one added
    // later is still picked up.
    if (!label_ && GetGameObject()) label_ = GetGameObject()->GetComponent<TextLabel>();
    return label_;
}

LocalizedText::~LocalizedText() {
    // The listener holds this object's pointer and must not outlive it.
    OnDisable();
}

void LocalizedText::Awake() {
    if (!Label())
        Log::Warning("A localized text on \"" + GetGameObject()->name + "\" has no text label to fill");
}

void LocalizedText::OnEnable() {
    // The test keeps a repeated enable from registering twice and losing the first id.
    if (!listener_) listener_ = Localization::AddLanguageChanged([this] { Localize(); });
    // Terms, parameters and languages changed while disabled were not shown; this catches up with
    // them.
    Localize();
}

void LocalizedText::OnDisable() {
    if (listener_) Localization::RemoveLanguageChanged(listener_);
    listener_ = 0;
}

void LocalizedText::SetTerm(std::string term) {
    term_ = std::move(term);
    if (IsActiveAndEnabled()) Localize();
}

void LocalizedText::SetParameter(const std::string& name, std::string value) {
    params_[name] = std::move(value);
    if (IsActiveAndEnabled()) Localize();
}

void LocalizedText::SetParameters(Localization::Params params) {
    params_ = std::move(params);
    if (IsActiveAndEnabled()) Localize();
}

void LocalizedText::Localize() {
    TextLabel* label = Label();
    if (!label) return;
    // An empty term clears the label instead of being looked up and logged as missing.
    label->text = term_.empty() ? std::string() : Localization::GetTranslation(term_, params_);
}
