// The pause screen: resume, return to the level list, mute; with its overlay of text buttons.
#pragma once
#include "core/MonoSingleton.h"

class PauseViewNEW;
class ScreenQuad;
class TextButton;
class TextLabel;

// The Pause state of the game-state manager, pushed over Game by StateGame::SetPause(). While it is
// the focused state the overlay (a dimming quad over the board and a column of text buttons) is shown;
// Escape or the menu key resumes.
class StatePause : public MonoSingleton<StatePause> {
public:
    static constexpr int SORTING_ORDER = 1000;
    static constexpr float MUTED_ALPHA = 0.3f;

    PauseViewNEW* pause_view = nullptr;

    void Resume();
    // Slides the board out and closes the pause screen; the level is left when the slide ends.
    void ReturnToMenu();
    void EnterMenu();
    void OnMutePressed();
    void UpdateMuteMesh();

    bool InState() const { return _in_state; }
    TextButton* resume_button() const { return _btn_resume; }
    TextButton* levels_button() const { return _btn_levels; }
    TextButton* mute_button() const { return _mute_mesh; }
    TextLabel* title() const { return _title; }

    void Init() override;
    void OnDestroy() override;

private:
    void OnPauseEnter();
    void OnPauseUpdate();
    void OnPauseExit();
    void BuildOverlay();
    void ShowOverlay(bool shown);

    bool _in_state = false;
    GameObject* _overlay = nullptr;
    ScreenQuad* _dim = nullptr;
    TextLabel* _heading = nullptr;
    // The level's name while paused.
    TextLabel* _title = nullptr;
    TextButton* _btn_resume = nullptr;
    TextButton* _btn_levels = nullptr;
    TextButton* _mute_mesh = nullptr;
};
