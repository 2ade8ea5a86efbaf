// The daily screen: the loading view while today's sets are made, then the set buttons with today's date,
// weekday and difficulty outlook, the explanation button and back.
#pragma once
#include "core/Delegates.h"
#include "core/IntVector2.h"
#include "flow/ScreenState.h"

#include <unordered_set>

class DailyLoadingView;
class DailySetList;
class HexButton;

// The DailySelect state of the game-state manager, reached from the menu by sliding up. It takes no
// press and no key until today's sets are made and shown. On the save's first visit it then opens the
// explanation by itself. Keys: escape is back; the others move a focus over the sets, back and the
// explanation, starting on the first set, and press it (KeyFocus).
class StateDailySelect : public ScreenState<StateDailySelect> {
public:
    explicit StateDailySelect(const GameParts& parts) : ScreenState(parts) {}

    DailyLoadingView* loadingView = nullptr;
    VoidDelegate eventStartedAnimatingToMenu;
    HexButton* btnBack = nullptr;
    HexButton* btnQuestion = nullptr;

    void BackPressed();
    void QuestionPressed();
    void AnimateToLevelSelect();
    // A transition may start: the screen is current and today's sets are made and shown.
    bool CanLeave() const;

    DailySetList* StageScroll() const { return scroll_; }

    void Init() override;

private:
    void OnDailyEnter();
    void OnDailyUpdate();
    void OnDailyExit();
    void Build();

    IntVector2 gridSize_{4, 8};
    DailySetList* scroll_ = nullptr;
};
