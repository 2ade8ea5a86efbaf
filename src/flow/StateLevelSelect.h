// Level selection: the 25 levels of the chosen set as numbered buttons, under the set's title.
#pragma once
#include "core/IntVector2.h"
#include "flow/ScreenState.h"

#include <unordered_set>

class LevelButtons;
class SetTitle;
class HexButton;

// The LevelSelect state's screen, over stage or daily selection. Done levels show inverted; a level's
// press slides on to play it. The keys move a focus over the levels and back (KeyFocus), starting on the
// level played last, which Return without a focus plays; Escape presses back. A random run passes straight
// through to the Game state, and a return of level play two screens at once (skip_init_animation) passes it
// without its slide.
class StateLevelSelect : public ScreenState<StateLevelSelect> {
public:
    explicit StateLevelSelect(const GameParts& parts) : ScreenState(parts) {}

    static constexpr int kMaxButtons = 25;

    HexButton* btnBack = nullptr;
    LevelButtons* levelButtons = nullptr;
    SetTitle* title = nullptr;
    bool skipInitAnimation = false;

    void OnLevelButtonPressed(int levelId);
    void BackPressed();
    void AnimateToGame();

    void Init() override;
    void OnDestroy() override;

private:
    void OnLevelSelectEnter();
    void OnLevelSelectUpdate();
    void OnLevelSelectExit() {}
    void OnSkipAnimation() { skipInitAnimation = true; }
    void AnimatePopState();

    IntVector2 gridSize_{4, 8};
};
