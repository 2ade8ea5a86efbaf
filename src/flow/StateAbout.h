// The about screen: who made the game, what it is made with, and the licences.
#pragma once
#include "core/IntVector2.h"
#include "core/MonoSingleton.h"
#include "core/StateBinding.h"
#include "ui/KeyFocus.h"

#include <unordered_set>
#include <vector>

class GameObject;
class TavoButtonNEW2;
class UIText;

// The About state of the game-state manager, reached from the settings. Escape goes back; the other keys
// move a focus to back and press it (KeyFocus).
class StateAbout : public MonoSingleton<StateAbout> {
public:
    void BackPressed();
    // The review button is always hidden and does nothing.
    void ReviewPressed() {}

    bool InState() const { return _InState; }
    const std::unordered_set<IntVector2>& ignoreList() const { return _IgnoreList; }
    const std::vector<UIText*>& lines() const { return _lines; }
    KeyFocus& keys() { return _keys; }

    GameObject* btnReview = nullptr;
    TavoButtonNEW2* _btn_back = nullptr;

    void Init() override;
    void OnDestroy() override;

private:
    StateBinding _binding;
    void OnAboutEnter();
    void OnAboutUpdate();
    void OnAboutExit();

    bool _InState = false;
    KeyFocus _keys;
    std::unordered_set<IntVector2> _IgnoreList;
    IntVector2 _GridSize{4, 8};
    std::vector<UIText*> _lines;
};
