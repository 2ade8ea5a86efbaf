// The pause screen's logic: resume, return to the list below the level, mute, and its keys.
#pragma once
#include "core/MonoSingleton.h"
#include "core/StateBinding.h"
#include "ui/KeyFocus.h"

class PauseViewNEW;
class UIGraphic;

// The Pause state of the game-state manager, pushed over Game by StateGame::SetPause() (Escape, the
// menu key, the corner button, or the window losing the focus). Its panel and buttons are the pause
// view's (PauseViewNEW). Keys while paused: Escape or the menu key resumes; the others move a focus among
// the panel's buttons and press it (KeyFocus), starting on resume.
class StatePause : public MonoSingleton<StatePause> {
public:
    static constexpr float MUTED_ALPHA = 0.3f;

    PauseViewNEW* pause_view = nullptr;

    void Resume();
    // Slides the board out and closes the pause at once; the level is left when the slide ends
    // (EnterMenu). Acts once per pause.
    void ReturnToMenu();
    void EnterMenu();
    void OnMutePressed();
    void UpdateMuteMesh();

    bool InState() const { return _in_state; }
    KeyFocus& keys() { return _keys; }

    void Init() override;
    void OnDestroy() override;

private:
    void OnPauseEnter();
    void OnPauseUpdate();
    void OnPauseExit();
    UIGraphic* MuteMesh() const;

    bool _in_state = false;
    KeyFocus _keys;
    StateBinding _binding;
};
