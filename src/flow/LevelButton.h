// One numbered level of level selection: open levels in the positive colour on the background, done
// levels inverted.
#pragma once
#include "core/Delegates.h"
#include "ui/TavoButtonNEW2.h"

class UIColourNEW;
class UIText;

// The button behaviour of a level's diamond: its resting look is the level's state (UpdateColours), and
// a press inverts that look, as every other button's press inverts its colours.
class LevelButton : public TavoButtonNEW2 {
public:
    UIButton* button = nullptr;
    UIText* label = nullptr;
    UIColourNEW* label_col = nullptr;
    UIColourNEW* fg_col = nullptr;
    IntDelegate EventButtonPressed;
    int levelID = 0;

    // Reads the level's completion for the selected set of the game type being played.
    void Init();
    void UpdateColours();
    // The level's state or the pressed highlight that a click leaves until the next Init.
    bool ShowsComplete() const { return _level_complete || _highlight; }
    bool IsLevelComplete() const { return _level_complete; }
    // The click: raises EventButtonPressed with levelID, then shows the button as completed.
    void OnButtonClick();
    // The same event without the highlight.
    void ButtonPressed();

    void EnterDownState() override;
    void ExitDownState() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(bool complete);
    bool _level_complete = false;
    bool _highlight = false;
    bool _listening = false;
};
