// The version label's text.
#include "ui/LabelTavoVersionNEW.h"

#include "core/GSM.h"
#include "generation/ThemeManager.h"
#include "ui/UIText.h"

// Builds the version text and keeps it current on the label. The theme list's version is the last
// part, so "1.2" with list 7 reads "1.2.7", and 1 stands in when there is no ThemeManager. Awake
// only subscribes; the text is written when Refresh runs.
std::string LabelTavoVersionNEW::VersionText() {
    const int themes = ThemeManager::Exists() ? ThemeManager::Instance()->GetThemeListVersion() : 1;
    return std::string(GSM::VERSION) + "." + std::to_string(themes);
}

void LabelTavoVersionNEW::Awake() {
    _text = gameObject()->GetComponent<UIText>();
    if (ThemeManager::Exists())
        ThemeManager::Instance()->EventThemeListUpdated.Add(this, &LabelTavoVersionNEW::Refresh);
}

void LabelTavoVersionNEW::OnDestroy() {
    if (ThemeManager::Exists())
        ThemeManager::Instance()->EventThemeListUpdated.Remove(this, &LabelTavoVersionNEW::Refresh);
}

void LabelTavoVersionNEW::Refresh() {
    if (!_text) return;
    const std::string version = VersionText();
    // Without a term the text is set whole; with one, only its parameter changes, and only when it
    // differs.
    if (_text->term().empty()) {
        if (_text->text() != version) _text->SetText(version);
        return;
    }
    const auto shown = _text->params().find(PARAM);
    if (shown == _text->params().end() || shown->second != version) _text->SetParam(PARAM, version);
}
