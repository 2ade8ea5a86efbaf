// The daily explanation: what the daily sets are and how hard each weekday's are, and back.
#pragma once
#include "core/IntVector2.h"
#include "core/MonoSingleton.h"
#include "core/StateBinding.h"
#include "ui/KeyFocus.h"

#include <unordered_set>

class TavoButtonNEW2;

// The DailyQuestion state, pushed over the daily screen (by its question button, or by itself on the
// save's first visit). Escape goes back down to the daily screen; the other keys move a focus to back and
// press it (KeyFocus).
class StateDailyQuestion : public MonoSingleton<StateDailyQuestion> {
public:
    TavoButtonNEW2* _btn_back = nullptr;

    void BackPressed();
    bool InState() const { return _InState; }
    const std::unordered_set<IntVector2>& ignoreList() const { return _IgnoreList; }
    KeyFocus& keys() { return _keys; }

    void Init() override;
    void OnDestroy() override;

private:
    void OnDailyQuestionEnter();
    void OnDailyQuestionUpdate();
    void OnDailyQuestionExit();

    bool _InState = false;
    KeyFocus _keys;
    std::unordered_set<IntVector2> _IgnoreList;
    IntVector2 _GridSize{4, 8};
    StateBinding _binding;
};
