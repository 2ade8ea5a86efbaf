// The language-dependent lift of a text.
#include "ui/LocOffset.h"

void LocOffset::Awake() {
    startingLocalPosition_ = GetTransform().localPosition;
    listener_ = Localization::AddLanguageChanged([this] { Apply(); });
    // A text made while another language is already current starts lifted, not only after a change.
    Apply();
}

LocOffset::~LocOffset() {
    Localization::RemoveLanguageChanged(listener_);
}

void LocOffset::Apply() {
    // Worked out here: screenspace is set after the component is added, so after Awake.
    offsetLocalPosition_ = startingLocalPosition_ + Vector3(0, screenspace ? kScreenspaceOffset : kOffset, 0);
    GetTransform().localPosition = Localization::CurrentLanguage() == Localization::kEnglish
                                       ? startingLocalPosition_
                                       : offsetLocalPosition_;
}
