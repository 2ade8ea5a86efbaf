// The pause's pieces on the screen: the corner button shown during play and the sliding pause panel.
#pragma once
#include "core/MonoSingleton.h"
#include "core/StateBinding.h"
#include "engine/Tween.h"
#include "ui/KeyFocus.h"

#include <vector>

class PanelSlideNEW;
class PauseTitle;
class TavoButtonNEW2;
class TavoUICellMeshNEW;
class UIButton;
class UIGraphic;
class UIGroupAlpha;
class UIRect;
class UIText;

// Both live on a screen canvas of their own, so they stay put while the board slides. The corner
// button fades in over 1 s (real time) when the Game state is entered, dimmed while the level cannot
// pause (sliding in, solved), and out when a tryte reward begins or the board leaves the level (with
// the slide); it takes presses only while fully shown. The panel (PanelSlideNEW) slides down over
// the level while the Pause state is active: heading, level name (PauseTitle), resume, back to the
// list, sound. Its buttons call StatePause, which also moves the keys' focus among them. During play the
// keys can also put the focus on the corner button and press it (KeyFocus).
class PauseViewNEW : public MonoSingleton<PauseViewNEW> {
public:
    static constexpr float FADE_TIME = 1.0f;
    // The corner while the level cannot pause, and how fast it turns dim or live within a level.
    static constexpr float DIM_ALPHA = 0.3f;
    static constexpr float DIM_TIME = 0.25f;

    UIButton* btn_pause_corner = nullptr;
    TavoUICellMeshNEW* btn_pause_corner_mesh = nullptr;
    // The corner's fade: its group alpha.
    UIGroupAlpha* btn_pause_bg = nullptr;
    // Resume, back to the list, sound: in this order, which is the keyboard's order too.
    std::vector<TavoButtonNEW2*> pause_menu_buttons;

    void Show(float seconds = FADE_TIME);
    // Shown but taking no presses, while the level cannot pause.
    void Dim(float seconds = DIM_TIME);
    void Hide(float seconds = FADE_TIME);
    bool IsShown() const { return _shown; }
    // Every pause button disabled and enabled again: each returns to its idle look.
    void ResetButtonStates();
    // The corner keeps inside the safe area's top right corner (TavoBorder's insets, when it exists).
    void UpdatePauseButtonSize();

    KeyFocus& cornerKeys() { return _corner_keys; }
    TavoButtonNEW2* corner_button() const { return _corner_tavo; }

    TavoButtonNEW2* resume_button() const { return pause_menu_buttons[0]; }
    TavoButtonNEW2* levels_button() const { return pause_menu_buttons[1]; }
    TavoButtonNEW2* sound_button() const { return pause_menu_buttons[2]; }
    UIText* levels_label() const { return _levels_label; }
    UIText* sound_label() const { return _sound_label; }
    UIGraphic* mute_mesh() const { return _mute_mesh; }
    PauseTitle* title() const { return _title; }
    PanelSlideNEW* slide() const { return _slide; }
    // The panel's contents are active only while the pause is entered or its panel still in view.
    bool PanelShown() const;

    void Init() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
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

    GameObject* _canvas = nullptr;
    UIRect* _corner_root = nullptr;
    UIRect* _corner = nullptr;
    UIRect* _column = nullptr;
    GameObject* _content = nullptr;
    PanelSlideNEW* _slide = nullptr;
    PauseTitle* _title = nullptr;
    UIText* _levels_label = nullptr;
    UIText* _sound_label = nullptr;
    UIGraphic* _mute_mesh = nullptr;
    TavoButtonNEW2* _corner_tavo = nullptr;
    KeyFocus _corner_keys;
    bool _shown = false;
    bool _border_subscribed = false;
    float _unit = 0;
    float _fade_to = 0;
    Tween _tweener;
    StateBinding _binding;
    // The level's stages, bound anew on each entry into the Game state.
    StateBinding _stage_binding;
};
