// Re-localizing a label's text on a change of term, parameter or language.
#include "engine/LocalizedText.h"

#include "engine/Log.h"
#include "engine/Text.h"

// Keeps a label showing the translation of its term. OnEnable registers a listener and writes the
// text, while the setters write only when active and enabled, since enabling rewrites it anyway.
// OnDisable, also run by the destructor, unregisters, so the captured this is not called after
// destruction. The label is looked up on first use and remembered once found.
TextLabel* LocalizedText::Label() {
    if (!_Label && gameObject()) _Label = gameObject()->GetComponent<TextLabel>();
    return _Label;
}

LocalizedText::~LocalizedText() {
    OnDisable();
}

void LocalizedText::Awake() {
    if (!Label())
        Log::Warning("A localized text on \"" + gameObject()->name + "\" has no text label to fill");
}

void LocalizedText::OnEnable() {
    // The check stops a repeated enable from adding a second listener and losing the first id.
    if (!_Listener) _Listener = Localization::AddLanguageChanged([this] { Localize(); });
    Localize();
}

void LocalizedText::OnDisable() {
    if (_Listener) Localization::RemoveLanguageChanged(_Listener);
    // Makes a second call, such as the destructor's, do nothing.
    _Listener = 0;
}

void LocalizedText::SetTerm(std::string term) {
    _Term = std::move(term);
    if (isActiveAndEnabled()) Localize();
}

void LocalizedText::SetParameter(const std::string& name, std::string value) {
    _Params[name] = std::move(value);
    if (isActiveAndEnabled()) Localize();
}

void LocalizedText::SetParameters(Localization::Params params) {
    _Params = std::move(params);
    if (isActiveAndEnabled()) Localize();
}

void LocalizedText::Localize() {
    TextLabel* label = Label();
    if (!label) return;
    // An empty term blanks the label without a lookup, so no missing-term warning is logged.
    label->text = _Term.empty() ? std::string() : Localization::GetTranslation(_Term, _Params);
}
