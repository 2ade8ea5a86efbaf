// The pause panel's title: the name of the level being played.
#pragma once
#include "core/StateBinding.h"
#include "engine/Scene.h"

class UIText;

// Put it on an object with a UIText. On each entry into the Pause state it shows the level's name
// (StateGame::GetLevelName, "A 04"); a generated level has none and shows "Random level".
class PauseTitle : public Behaviour {
public:
    static constexpr const char* kRandomTerm = "_random_level";

    void OnPauseEnter();
    UIText* Label() const { return label_; }

    void Awake() override;
    void OnDestroy() override;

private:
    UIText* label_ = nullptr;
    StateBinding binding_;
};
