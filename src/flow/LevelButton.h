// One numbered level of level selection: open levels in the positive colour on the background, done
// levels inverted.
#pragma once
#include "core/Delegates.h"
#include "ui/HexButton.h"

class InterfaceColour;
class UIText;

// The button behaviour of a level's diamond: its resting look is the level's state (UpdateColours), and
// a press inverts that look, as every other button's press inverts its colours.
class LevelButton : public HexButton {
public:
    UIButton* button = nullptr;
    UIText* label = nullptr;
    InterfaceColour* labelCol = nullptr;
    InterfaceColour* fgCol = nullptr;
    IntDelegate eventButtonPressed;
    int levelID = 0;

    // Reads the level's completion for the selected set of the game type being played.
    void Init();
    void UpdateColours();
    // The level's state or the pressed highlight that a click leaves until the next Init.
    bool ShowsComplete() const { return levelComplete_ || highlight_; }
    bool IsLevelComplete() const { return levelComplete_; }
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
    bool levelComplete_ = false;
    bool highlight_ = false;
    bool listening_ = false;
};
