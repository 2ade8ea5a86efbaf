// The level chooser (interim): the 25 levels of the chosen set as a grid of numbered text buttons.
#pragma once
#include "core/IntVector2.h"
#include "core/MonoSingleton.h"

#include <unordered_set>
#include <vector>

class TextButton;
class TextLabel;

// The LevelSelect state's screen. Completed levels show inverted (a filled button); choosing one sets
// it in level play and requests the Game state. A random run passes straight through to the Game
// state. Escape (or the back button) returns to the set list.
class StateLevelSelect : public MonoSingleton<StateLevelSelect> {
public:
    static constexpr int MAX_BUTTONS = 25;

    // Level play returns two screens at once: the list is passed through without showing.
    bool skip_init_animation = false;

    void OnLevelButtonPressed(int a_levelID);
    void BackPressed();
    void AnimateToGame();

    bool InState() const { return _InState; }
    const std::vector<TextButton*>& level_buttons() const { return _buttons; }
    TextLabel* title() const { return _title; }

    void Init() override;
    void OnDestroy() override;

private:
    void OnLevelSelectEnter();
    void OnLevelSelectUpdate();
    void OnLevelSelectExit();
    void OnSkipAnimation() { skip_init_animation = true; }
    void CreateButtons();

    GameObject* _screen = nullptr;
    TextLabel* _title = nullptr;
    TextButton* _btn_back = nullptr;
    std::vector<TextButton*> _buttons;
    bool _InState = false;
    // Grid positions without background cell: all but the bottom row's last three.
    std::unordered_set<IntVector2> _IgnoreList;
    IntVector2 _GridSize{4, 8};
};
