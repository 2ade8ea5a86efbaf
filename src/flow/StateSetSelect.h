// Stage selection: the campaign sets as a scrolling list of set buttons, three random-level buttons and back.
#pragma once
#include "core/IntVector2.h"
#include "flow/ScreenState.h"

#include <unordered_set>

class SetList;
class HexButton;
class UIDieIcon;

// The SetSelect state's screen, reached from the menu's begin. The list shows the open sets (the
// tryte counter's NumStagesUnlocked, refreshed on every entry) and the marker with the trytes the next
// set needs. A set's press slides on to its levels; the keys move a focus over the sets, the random
// buttons and back (KeyFocus; they start on the set played last, which Return without a focus opens);
// Escape presses back, which slides to the menu.
class StateSetSelect : public ScreenState<StateSetSelect> {
public:
    explicit StateSetSelect(const GameParts& parts) : ScreenState(parts) {}

    HexButton* btnBack = nullptr;
    SetList* stageScroll = nullptr;
    HexButton* btnRandom[3] = {nullptr, nullptr, nullptr};
    UIDieIcon* randomDice[3] = {nullptr, nullptr, nullptr};

    void OnBackPressed();
    void OnRandom0Pressed() { OnRandomPressed(0); }
    void OnRandom1Pressed() { OnRandomPressed(1); }
    void OnRandom2Pressed() { OnRandomPressed(2); }
    void OnStage00ButtonPressed() { OnFixedStagePressed(0); }
    void OnStage01ButtonPressed() { OnFixedStagePressed(1); }
    void AnimateToLevelSelect();

    void Init() override;

private:
    void OnStageSelectEnter();
    void OnStageSelectUpdate();
    void OnStageSelectExit();
    void OnRandomPressed(int button);
    void OnFixedStagePressed(int stage);
    void AnimateToMain();

    IntVector2 gridSize_{4, 8};
    int keyStart_ = 0;
};
