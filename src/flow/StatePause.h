// The pause screen's logic: resume, return to the list below the level, mute, and its keys.
#pragma once
#include "flow/ScreenState.h"

class PausePanel;
class UIGraphic;

// The Pause state of the game-state manager, pushed over Game by StateGame::SetPause() (Escape, the
// menu key, the corner button, or the window losing the focus). Its panel and buttons are the pause
// view's (PausePanel). Keys while paused: Escape or the menu key resumes; the others move a focus among
// the panel's buttons and press it (KeyFocus), starting on resume.
class StatePause : public ScreenState<StatePause> {
public:
    explicit StatePause(const GameParts& parts) : ScreenState(parts) {}

    static constexpr float kMutedAlpha = 0.3f;

    PausePanel* pauseView = nullptr;

    void Resume();
    // The level's tools from the panel: the pause closes and the tool acts as play goes on.
    void Restart();
    void Hint();
    // Slides the board out and closes the pause at once; the level is left when the slide ends
    // (EnterMenu). Acts once per pause.
    void ReturnToMenu();
    void EnterMenu();
    void OnMutePressed();
    void UpdateMuteMesh();

    void Init() override;

private:
    void OnPauseEnter();
    void OnPauseUpdate();
    void OnPauseExit();
    UIGraphic* MuteMesh() const;
};
