// The settings screen: language and about, the swipe-animation switch, deleting all data, and on a
// desktop the screen resolution and full screen.
#pragma once
#include "core/IntVector2.h"
#include "core/MonoSingleton.h"
#include "core/StateBinding.h"
#include "engine/Display.h"
#include "engine/Routine.h"
#include "ui/KeyFocus.h"

#include <string>
#include <unordered_set>
#include <vector>

class GameObject;
class TavoButtonNEW2;
class UIText;

// The Settings state of the game-state manager. Keys while in the state: escape is back, the others move
// a focus over every button and press it (KeyFocus). Delete counts down: the first press asks, four more
// count 3, 2, 1, 0 and the sixth deletes everything (StartResetAll) and returns to the menu; leaving starts
// over. Resolutions are the display's, sorted and without repeated sizes (the highest refresh rate of a size
// stays); left and right wrap, apply sets the chosen size with the chosen full-screen flag.
class StateSettings : public MonoSingleton<StateSettings> {
public:
    static int CompareResolutions(const Resolution& x, const Resolution& y);
    // Sorted, one entry per size (the highest refresh rate of each).
    static std::vector<Resolution> Deduplicate(std::vector<Resolution> all);

    void BackPressed();
    void AboutPressed();
    void LanguagePressed();
    void DeleteSavePressed();
    void AnimationPressed();
    void FullscreenPressed();
    void ResolutionLeftPressed();
    void ResolutionRightPressed();
    void ResolutionApplyPressed();

    bool InState() const { return _in_state; }
    int deleteStep() const { return _delete_save_confirm; }
    const std::vector<Resolution>& resolutions() const { return _resolutions; }
    int selectedResolution() const { return _selected_resolution; }
    bool isFullscreen() const { return _is_fullscreen; }
    const std::unordered_set<IntVector2>& ignoreList() const { return _ignore_list; }
    KeyFocus& keys() { return _keys; }

    TavoButtonNEW2* btn_back = nullptr;
    TavoButtonNEW2* btn_about = nullptr;
    TavoButtonNEW2* btn_language = nullptr;
    TavoButtonNEW2* btn_delete = nullptr;
    TavoButtonNEW2* btn_animation = nullptr;
    TavoButtonNEW2* btn_fullscreen = nullptr;
    TavoButtonNEW2* btn_apply = nullptr;
    TavoButtonNEW2* btn_resolution_left = nullptr;
    TavoButtonNEW2* btn_resolution_right = nullptr;
    GameObject* animation_toggle = nullptr;
    GameObject* screen_options_container = nullptr;
    GameObject* fullscreen_toggle = nullptr;
    UIText* lbl_resolution = nullptr;
    UIText* delete_save = nullptr;

    void Init() override;
    void Start() override;
    void OnDestroy() override;

private:
    StateBinding _binding;
    void Build();
    void OnSettingsEnter();
    void OnSettingsUpdate();
    void OnSettingsExit();
    void ShowResolution();
    void RefreshToggles();
    Routine ResetRoutine();

    GameObject* _root = nullptr;
    bool _in_state = false;
    KeyFocus _keys;
    int _delete_save_confirm = 0;
    std::unordered_set<IntVector2> _ignore_list;
    IntVector2 _grid_size{4, 8};
    bool _is_fullscreen = false;
    std::vector<Resolution> _resolutions;
    int _selected_resolution = 0;
    bool _activated = false;
};
