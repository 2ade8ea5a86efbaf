// The about screen: who made the game, what it is made with, and the licences.
#pragma once
#include "core/IntVector2.h"
#include "flow/ScreenState.h"

#include <unordered_set>
#include <vector>

class GameObject;
class HexButton;
class UIText;

// The About state of the game-state manager, reached from the settings. Escape goes back; the other keys
// move a focus to back and press it (KeyFocus).
class StateAbout : public ScreenState<StateAbout> {
public:
    explicit StateAbout(const GameParts& parts) : ScreenState(parts) {}

    void BackPressed();
    // The review button is always hidden and does nothing.
    void ReviewPressed() {}

    const std::vector<UIText*>& GetLines() const { return lines_; }

    GameObject* btnReview = nullptr;
    HexButton* btnBack = nullptr;

    void Init() override;

private:
    void OnAboutEnter();
    void OnAboutUpdate();
    void OnAboutExit();

    IntVector2 gridSize_{4, 8};
    std::vector<UIText*> lines_;
};
