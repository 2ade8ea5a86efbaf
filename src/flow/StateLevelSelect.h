// Level selection: the 25 levels of the chosen set as numbered buttons, under the set's title.
#pragma once
#include "core/IntVector2.h"
#include "core/MonoSingleton.h"
#include "core/StateBinding.h"
#include "ui/KeyFocus.h"

#include <unordered_set>

class LevelButtons;
class StageTitle;
class TavoButtonNEW2;

// The LevelSelect state's screen, over stage or daily selection. Done levels show inverted; a level's
// press slides on to play it. The keys move a focus over the levels and back (KeyFocus), starting on the
// level played last, which Return without a focus plays; Escape presses back. A random run passes straight
// through to the Game state, and a return of level play two screens at once (skip_init_animation) passes it
// without its slide.
class StateLevelSelect : public MonoSingleton<StateLevelSelect> {
public:
    static constexpr int MAX_BUTTONS = 25;

    TavoButtonNEW2* _btn_back = nullptr;
    LevelButtons* _LevelButtons = nullptr;
    StageTitle* _title = nullptr;
    bool skip_init_animation = false;

    void OnLevelButtonPressed(int a_levelID);
    void BackPressed();
    void AnimateToGame();

    bool InState() const { return _InState; }
    const std::unordered_set<IntVector2>& ignoreList() const { return _IgnoreList; }
    KeyFocus& keys() { return _keys; }

    void Init() override;
    void OnDestroy() override;

private:
    void OnLevelSelectEnter();
    void OnLevelSelectUpdate();
    void OnLevelSelectExit() {}
    void OnSkipAnimation() { skip_init_animation = true; }
    void AnimatePopState();

    bool _InState = false;
    std::unordered_set<IntVector2> _IgnoreList;
    IntVector2 _GridSize{4, 8};
    KeyFocus _keys;
    StateBinding _binding;
};
