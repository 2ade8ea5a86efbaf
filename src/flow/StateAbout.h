// The about screen: who made the game, what it is made with, and the licences.
#pragma once
#include "core/IntVector2.h"
#include "core/Singleton.h"
#include "core/StateBinding.h"
#include "ui/KeyFocus.h"

#include <unordered_set>
#include <vector>

class GameObject;
class HexButton;
class UIText;

// The About state of the game-state manager, reached from the settings. Escape goes back; the other keys
// move a focus to back and press it (KeyFocus).
class StateAbout : public Singleton<StateAbout> {
public:
    void BackPressed();
    // The review button is always hidden and does nothing.
    void ReviewPressed() {}

    bool InState() const { return inState_; }
    const std::unordered_set<IntVector2>& IgnoreList() const { return ignoreList_; }
    const std::vector<UIText*>& GetLines() const { return lines_; }
    KeyFocus& Keys() { return keys_; }

    GameObject* btnReview = nullptr;
    HexButton* btnBack = nullptr;

    void Init() override;
    void OnDestroy() override;

private:
    StateBinding binding_;
    void OnAboutEnter();
    void OnAboutUpdate();
    void OnAboutExit();

    bool inState_ = false;
    KeyFocus keys_;
    std::unordered_set<IntVector2> ignoreList_;
    IntVector2 gridSize_{4, 8};
    std::vector<UIText*> lines_;
};
