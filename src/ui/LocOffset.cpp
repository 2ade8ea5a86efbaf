// The language-dependent lift of a text.
#include "ui/LocOffset.h"

void LocOffset::Awake() {
    _starting_local_position = transform().localPosition;
    _Listener = Localization::AddLanguageChanged([this] { Apply(); });
    // A text made while another language is already current starts lifted, not only after a change.
    Apply();
}

LocOffset::~LocOffset() {
    Localization::RemoveLanguageChanged(_Listener);
}

void LocOffset::Apply() {
    // Worked out here: screenspace is set after the component is added, so after Awake.
    _offset_local_position =
        _starting_local_position + Vector3(0, screenspace ? screenspace_offset : offset, 0);
    transform().localPosition = Localization::CurrentLanguage() == Localization::ENGLISH
                                    ? _starting_local_position
                                    : _offset_local_position;
}
