// The pause's pieces on the screen: the corner button shown during play and the sliding pause panel.
#pragma once
#include "core/MonoSingleton.h"
#include "core/StateBinding.h"
#include "engine/Tween.h"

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
// button fades in over 1 s (real time) when the Game state is entered and out when it is left or a
// tryte reward begins; it takes presses only while shown. The panel (PanelSlideNEW) slides down over
// the level while the Pause state is active: heading, level name (PauseTitle), resume, back to the
// list, sound. Its buttons call StatePause; the keyboard's choice among them is marked by a chevron.
class PauseViewNEW : public MonoSingleton<PauseViewNEW> {
public:
    static constexpr float FADE_TIME = 1.0f;

    UIButton* btn_pause_corner = nullptr;
    TavoUICellMeshNEW* btn_pause_corner_mesh = nullptr;
    // The corner's fade: its group alpha.
    UIGroupAlpha* btn_pause_bg = nullptr;
    // Resume, back to the list, sound: in this order, which is the keyboard's order too.
    std::vector<TavoButtonNEW2*> pause_menu_buttons;

    void Show();
    void Hide();
    bool IsShown() const { return _shown; }
    // Every pause button disabled and enabled again: each returns to its idle look.
    void ResetButtonStates();
    // The corner keeps inside the safe area's top right corner (TavoBorder's insets, when it exists).
    void UpdatePauseButtonSize();

    // The keyboard's choice: moves by step (wrapping), clicks the chosen button.
    void MoveFocus(int step);
    void ClickFocused();
    int focus() const { return _focus; }

    TavoButtonNEW2* resume_button() const { return pause_menu_buttons[0]; }
    TavoButtonNEW2* levels_button() const { return pause_menu_buttons[1]; }
    TavoButtonNEW2* sound_button() const { return pause_menu_buttons[2]; }
    UIText* levels_label() const { return _levels_label; }
    UIText* sound_label() const { return _sound_label; }
    UIGraphic* mute_mesh() const { return _mute_mesh; }
    UIGraphic* focus_marker() const { return _marker; }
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
    void Fade(float to);
    void PlaceMarker();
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
    UIGraphic* _marker = nullptr;
    int _focus = 0;
    bool _shown = false;
    bool _border_subscribed = false;
    float _unit = 0;
    Tween _tweener;
    StateBinding _binding;
};
