// The daily explanation: what the daily sets are and how hard each weekday's are, and back.
#pragma once
#include "core/IntVector2.h"
#include "core/Singleton.h"
#include "core/StateBinding.h"
#include "ui/KeyFocus.h"

#include <unordered_set>

class HexButton;

// The DailyQuestion state, pushed over the daily screen (by its question button, or by itself on the
// save's first visit). Escape goes back down to the daily screen; the other keys move a focus to back and
// press it (KeyFocus).
class StateDailyQuestion : public Singleton<StateDailyQuestion> {
public:
    HexButton* btnBack = nullptr;

    void BackPressed();
    bool InState() const { return inState_; }
    const std::unordered_set<IntVector2>& IgnoreList() const { return ignoreList_; }
    KeyFocus& Keys() { return keys_; }

    void Init() override;
    void OnDestroy() override;

private:
    void OnDailyQuestionEnter();
    void OnDailyQuestionUpdate();
    void OnDailyQuestionExit();

    bool inState_ = false;
    KeyFocus keys_;
    std::unordered_set<IntVector2> ignoreList_;
    IntVector2 gridSize_{4, 8};
    StateBinding binding_;
};
