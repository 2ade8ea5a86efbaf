// The daily explanation: what the daily sets are and how hard each weekday's are, and back.
#pragma once
#include "core/IntVector2.h"
#include "flow/ScreenState.h"

#include <unordered_set>

class HexButton;

// The DailyQuestion state, pushed over the daily screen (by its question button, or by itself on the
// save's first visit). Escape goes back down to the daily screen; the other keys move a focus to back and
// press it (KeyFocus).
class StateDailyQuestion : public ScreenState<StateDailyQuestion> {
public:
    explicit StateDailyQuestion(const GameParts& parts) : ScreenState(parts) {}

    HexButton* btnBack = nullptr;

    void BackPressed();

    void Init() override;

private:
    void OnDailyQuestionEnter();
    void OnDailyQuestionUpdate();
    void OnDailyQuestionExit();

    IntVector2 gridSize_{4, 8};
};
