// The 25 level buttons of level selection, spawned once and refreshed on every entry.
#pragma once
#include "core/Delegates.h"
#include "core/IntVector2.h"
#include "engine/Scene.h"

#include <vector>

class LevelButton;
class Pool;

// On an object under the level screen's root, with a Pool whose factory builds one LevelButton.
// CreateButtons puts them on the menu grid (LevelSelectLayout); OnLevelSelectEnter reads the chosen
// set's completions into the first min(level count, 25) of them and hides the rest, so a short set
// offers no button for a level it does not have.
class LevelButtons : public Behaviour {
public:
    static constexpr int kMaxButtons = 25;
    IntDelegate eventLevelButtonPressed;
    Pool* pool = nullptr;
    IntVector2 gridSize{4, 8};

    const std::vector<LevelButton*>& Buttons() const { return buttons_; }
    // The buttons shown for the selected set.
    int ShownCount() const { return shown_; }

    void CreateButtons();
    void OnLevelSelectEnter();
    void OnLevelButtonPressed(int levelID);

    void OnDestroy() override;

private:
    std::vector<LevelButton*> buttons_;
    int shown_ = 0;
};
