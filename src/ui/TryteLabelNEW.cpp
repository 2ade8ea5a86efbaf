// The tryte count label.
#include "ui/TryteLabelNEW.h"

#include "engine/Text.h"
#include "progress/TryteManager.h"
#include "ui/UIText.h"

std::string TryteLabelNEW::Format(int count) {
    std::string digits = std::to_string(count < 0 ? 0 : count);
    // A count of 7 gives one digit, so two zeros go in front: "007". The size test also guards the
    // unsigned subtraction, which would wrap to a huge number for four digits or more.
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return digits;
}

void TryteLabelNEW::Awake() {
    _text = gameObject()->GetComponent<UIText>();
    _label = gameObject()->GetComponent<TextLabel>();
    if (!_label) _label = gameObject()->AddComponent<TextLabel>();
    TryteManager::Instance()->EventTryteCountUpdated.Add(this, &TryteLabelNEW::Refresh);
    _subscribed = true;
    Refresh();
}

void TryteLabelNEW::Start() {
    Refresh();
}

void TryteLabelNEW::OnDestroy() {
    // Instance() is reached only while the manager still exists, so teardown in either order
    // works.
    if (_subscribed && TryteManager::Exists())
        TryteManager::Instance()->EventTryteCountUpdated.Remove(this, &TryteLabelNEW::Refresh);
}

void TryteLabelNEW::Refresh() {
    if (!TryteManager::Exists()) return;
    const std::string count = Format(TryteManager::Instance()->GetTryteCount());
    // The interface text takes precedence.
    if (_text)
        _text->SetText(count);
    else if (_label)
        _label->text = count;
}
