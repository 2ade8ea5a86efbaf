// Stage selection: the campaign sets as a scrolling list of set buttons, three random-level buttons and back.
#pragma once
#include "core/IntVector2.h"
#include "core/MonoSingleton.h"
#include "core/StateBinding.h"
#include "ui/KeyFocus.h"

#include <unordered_set>

class StageScrollNEW;
class TavoButtonNEW2;
class UIDieIcon;

// The StageSelect state's screen, reached from the menu's begin. The list shows the open sets (the
// tryte counter's NumStagesUnlocked, refreshed on every entry) and the marker with the trytes the next
// set needs. A set's press slides on to its levels; the keys move a focus over the sets, the random
// buttons and back (KeyFocus; they start on the set played last, which Return without a focus opens);
// Escape presses back, which slides to the menu.
class StateStageSelect : public MonoSingleton<StateStageSelect> {
public:
    TavoButtonNEW2* _btn_back = nullptr;
    StageScrollNEW* stage_scroll = nullptr;
    TavoButtonNEW2* _btn_random[3] = {nullptr, nullptr, nullptr};
    UIDieIcon* _random_dice[3] = {nullptr, nullptr, nullptr};

    void OnBackPressed();
    void OnRandom0Pressed() { OnRandomPressed(0); }
    void OnRandom1Pressed() { OnRandomPressed(1); }
    void OnRandom2Pressed() { OnRandomPressed(2); }
    void OnStage00ButtonPressed() { OnFixedStagePressed(0); }
    void OnStage01ButtonPressed() { OnFixedStagePressed(1); }
    void AnimateToLevelSelect();

    bool InState() const { return _InState; }
    const std::unordered_set<IntVector2>& ignoreList() const { return _IgnoreList; }
    KeyFocus& keys() { return _keys; }

    void Init() override;
    void OnDestroy() override;

private:
    void OnStageSelectEnter();
    void OnStageSelectUpdate();
    void OnStageSelectExit();
    void OnRandomPressed(int button);
    void OnFixedStagePressed(int stage);
    void AnimateToMain();

    bool _InState = false;
    std::unordered_set<IntVector2> _IgnoreList;
    IntVector2 _GridSize{4, 8};
    KeyFocus _keys;
    int _key_start = 0;
    StateBinding _binding;
};
