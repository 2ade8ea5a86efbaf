// The daily screen: the loading view while today's sets are made, then the set buttons with today's date,
// weekday and difficulty outlook, the explanation button and back.
#pragma once
#include "core/Delegates.h"
#include "core/IntVector2.h"
#include "core/MonoSingleton.h"
#include "core/StateBinding.h"
#include "ui/KeyFocus.h"

#include <unordered_set>

class DailyLoadingView;
class DailyStageScroll;
class TavoButtonNEW2;

// The DailySelect state of the game-state manager, reached from the menu by sliding up. It takes no
// press and no key until today's sets are made and shown. On the save's first visit it then opens the
// explanation by itself. Keys: escape is back; the others move a focus over the sets, back and the
// explanation, starting on the first set, and press it (KeyFocus).
class StateDailySelect : public MonoSingleton<StateDailySelect> {
public:
    DailyLoadingView* loading_view = nullptr;
    VoidDelegate EventStartedAnimatingToMenu;
    TavoButtonNEW2* _btn_back = nullptr;
    TavoButtonNEW2* _btn_question = nullptr;

    void BackPressed();
    void QuestionPressed();
    void AnimateToLevelSelect();
    // A transition may start: the screen is current and today's sets are made and shown.
    bool CanLeave() const;

    bool InState() const { return _InState; }
    DailyStageScroll* stageScroll() const { return _scroll; }
    const std::unordered_set<IntVector2>& ignoreList() const { return _IgnoreList; }
    KeyFocus& keys() { return _keys; }

    void Init() override;
    void OnDestroy() override;

private:
    void OnDailyEnter();
    void OnDailyUpdate();
    void OnDailyExit();
    void Build();

    bool _InState = false;
    KeyFocus _keys;
    std::unordered_set<IntVector2> _IgnoreList;
    IntVector2 _GridSize{4, 8};
    DailyStageScroll* _scroll = nullptr;
    StateBinding _binding;
};
