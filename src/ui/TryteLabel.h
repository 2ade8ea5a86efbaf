// The tryte count label: the count owned, written with at least three digits ("005").
#pragma once
#include "engine/Scene.h"

#include <string>

class TextLabel;
class UIText;

// Writes the interface text on its object, or else its text label (adding one when there is neither), and
// follows TryteManager::EventTryteCountUpdated from its creation on.
class TryteLabel : public Behaviour {
public:
    // At least three digits, "0" in front: 5 -> "005", 42 -> "042", 999 -> "999".
    static std::string Format(int count);

    TextLabel* Label() const { return label_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Refresh();

private:
    UIText* text_ = nullptr;
    TextLabel* label_ = nullptr;
    bool subscribed_ = false;
};
