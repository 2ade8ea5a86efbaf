// The version label's text.
#include "ui/VersionLabel.h"

#include "core/ScreenStack.h"
#include "generation/ThemeManager.h"
#include "ui/UIText.h"

// Joins the game's version and the theme list's, with 1 standing in while no ThemeManager exists.
// Refresh() runs each frame, so it writes to the UIText only when the shown version differs.
std::string VersionLabel::VersionText() {
    const int themes = ThemeManager::Exists() ? ThemeManager::Instance()->GetThemeListVersion() : 1;
    return std::string(ScreenStack::kVersion) + "." + std::to_string(themes);
}

void VersionLabel::Awake() {
    text_ = GetGameObject()->GetComponent<UIText>();
    if (ThemeManager::Exists())
        ThemeManager::Instance()->eventThemeListUpdated.Add(this, &VersionLabel::Refresh);
}

void VersionLabel::OnDestroy() {
    if (ThemeManager::Exists())
        ThemeManager::Instance()->eventThemeListUpdated.Remove(this, &VersionLabel::Refresh);
}

void VersionLabel::Refresh() {
    if (!text_) return;
    const std::string version = VersionText();
    // SetText() would clear the term, so a text with one is updated through its parameter instead.
    if (text_->Term().empty()) {
        if (text_->Text() != version) text_->SetText(version);
        return;
    }
    const auto shown = text_->GetParams().find(kParam);
    if (shown == text_->GetParams().end() || shown->second != version) text_->SetParam(kParam, version);
}
