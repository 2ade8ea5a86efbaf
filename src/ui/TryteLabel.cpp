// The tryte count label.
#include "ui/TryteLabel.h"

#include "engine/Text.h"
#include "progress/TryteManager.h"
#include "ui/UIText.h"

// Keeps a text showing the tryte count by rewriting it on each update event from TryteManager.
// Format pads to three digits, turns a negative count into "000" and leaves longer numbers whole,
// so 1234 stays "1234".
std::string TryteLabel::Format(int count) {
    std::string digits = std::to_string(count < 0 ? 0 : count);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return digits;
}

void TryteLabel::Awake() {
    text_ = GetGameObject()->GetComponent<UIText>();
    label_ = GetGameObject()->GetComponent<TextLabel>();
    if (!label_) label_ = GetGameObject()->AddComponent<TextLabel>();
    TryteManager::Instance()->eventTryteCountUpdated.Add(this, &TryteLabel::Refresh);
    subscribed_ = true;
    Refresh();
}

void TryteLabel::Start() {
    Refresh();
}

void TryteLabel::OnDestroy() {
    // Checking Exists first avoids asking for the manager's instance once it is gone.
    if (subscribed_ && TryteManager::Exists())
        TryteManager::Instance()->eventTryteCountUpdated.Remove(this, &TryteLabel::Refresh);
}

void TryteLabel::Refresh() {
    if (!TryteManager::Exists()) return;
    const std::string count = Format(TryteManager::Instance()->GetTryteCount());
    // The interface text takes precedence; the text label is written only when there is none.
    if (text_)
        text_->SetText(count);
    else if (label_)
        label_->text = count;
}
