// The pause corner button shown during play: a small "II" in the top right corner that pauses the level.
#pragma once
#include "core/MonoSingleton.h"
#include "engine/Tween.h"

class TextButton;

// Shown (faded in over 1 s of real time) when the Game state is entered or regains focus, hidden when
// it is left or loses focus (the pause screen covers it) and before a tryte reward.
class PauseViewNEW : public MonoSingleton<PauseViewNEW> {
public:
    static constexpr float FADE_TIME = 1.0f;

    TextButton* btn_pause_corner = nullptr;

    void Show();
    void Hide();
    bool IsShown() const { return _shown; }

    void Init() override;
    void OnDestroy() override;

private:
    void OnGameFocus();
    void OnPressed();
    void Fade(float to);

    float _alpha = 0;
    bool _shown = false;
    Tween _tweener;
};
