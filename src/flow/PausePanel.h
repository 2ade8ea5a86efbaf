// The pause's pieces on the screen: the corner button shown during play and the sliding pause panel.
#pragma once
#include "core/Singleton.h"
#include "core/StateBinding.h"
#include "engine/Tween.h"
#include "flow/GameParts.h"

#include <vector>

class PanelSlide;
class PauseTitle;
class HexButton;
class CellButtonMesh;
class UIButton;
class UIGraphic;
class UIGroupAlpha;
class UIRect;
class UIText;

// Both live on a screen canvas of their own, so they stay put while the board slides. The corner
// button fades in over 1 s (real time) when the Game state is entered, dimmed while the level cannot
// pause (sliding in, solved), and out when a tryte reward begins or the board leaves the level (with
// the slide); it takes presses only while fully shown. The panel (PanelSlide) slides down over
// the level while the Pause state is active: heading, level name (PauseTitle), resume, back to the
// list, sound, with the level's restart and hint after resume. Its buttons call StatePause, which also
// moves the keys' focus among them. During play the keys play the board (PlayerTools); the corner and the
// undo button left of it (shown while there is something to undo) answer Escape and Ctrl+Z.
class PausePanel : public Singleton<PausePanel> {
public:
    explicit PausePanel(const GameParts& parts) : parts_(parts) {}

    static constexpr float kFadeTime = 1.0f;
    // The corner while the level cannot pause, and how fast it turns dim or live within a level.
    static constexpr float kDimAlpha = 0.3f;
    static constexpr float kDimTime = 0.25f;

    UIButton* btnPauseCorner = nullptr;
    CellButtonMesh* btnPauseCornerMesh = nullptr;
    // The corner's fade: its group alpha.
    UIGroupAlpha* btnPauseBg = nullptr;
    // Resume, restart, hint, back to the list, sound: in this order, which is the keyboard's order too.
    std::vector<HexButton*> pauseMenuButtons;
    // Left of the corner, shown while the level has something to undo.
    UIButton* btnUndo = nullptr;

    void Show(float seconds = kFadeTime);
    // Shown but taking no presses, while the level cannot pause.
    void Dim(float seconds = kDimTime);
    void Hide(float seconds = kFadeTime);
    bool IsShown() const { return shown_; }
    // Every pause button disabled and enabled again: each returns to its idle look.
    void ResetButtonStates();
    // The corner keeps inside the safe area's top right corner (TavoBorder's insets, when it exists).
    void UpdatePauseButtonSize();

    HexButton* CornerButton() const { return cornerTavo_; }

    HexButton* ResumeButton() const { return pauseMenuButtons[0]; }
    HexButton* RestartButton() const { return pauseMenuButtons[1]; }
    HexButton* HintButton() const { return pauseMenuButtons[2]; }
    HexButton* LevelsButton() const { return pauseMenuButtons[3]; }
    HexButton* SoundButton() const { return pauseMenuButtons[4]; }
    HexButton* UndoButton() const { return undoTavo_; }
    // The undo button is drawn and takes presses.
    bool UndoShown() const { return undoShown_; }
    UIText* LevelsLabel() const { return levelsLabel_; }
    UIText* SoundLabel() const { return soundLabel_; }
    UIGraphic* MuteMesh() const { return muteMesh_; }
    PauseTitle* Title() const { return title_; }
    PanelSlide* GetSlide() const { return slide_; }
    // The panel's contents are active only while the pause is entered or its panel still in view.
    bool PanelShown() const;

    void Init() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    const GameParts parts_;
    void Build();
    void BuildCorner(GameObject* canvas);
    void BuildPanel(GameObject* canvas);
    void OnGameEnter();
    void OnGameExit();
    void OnPauseEnter();
    void OnHideFinished();
    void OnRewardBegins();
    void OnLeavingLevel(float seconds);
    void Fade(float to, float seconds);
    void OnGameUpdate();
    void ApplyScale();

    GameObject* canvas_ = nullptr;
    UIRect* cornerRoot_ = nullptr;
    UIRect* corner_ = nullptr;
    UIRect* column_ = nullptr;
    GameObject* content_ = nullptr;
    PanelSlide* slide_ = nullptr;
    PauseTitle* title_ = nullptr;
    UIText* levelsLabel_ = nullptr;
    UIText* soundLabel_ = nullptr;
    UIGraphic* muteMesh_ = nullptr;
    HexButton* cornerTavo_ = nullptr;
    HexButton* undoTavo_ = nullptr;
    UIRect* undo_ = nullptr;
    UIGroupAlpha* undoGroup_ = nullptr;
    bool undoShown_ = false;
    void ShowUndo(bool shown);
    bool shown_ = false;
    bool borderSubscribed_ = false;
    float unit_ = 0;
    float fadeTo_ = 0;
    Tween tweener_;
    StateBinding binding_;
    // The level's stages, bound anew on each entry into the Game state.
    StateBinding stageBinding_;
};
