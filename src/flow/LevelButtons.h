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
    static constexpr int MAX_BUTTONS = 25;
    IntDelegate EventLevelButtonPressed;
    Pool* _Pool = nullptr;
    IntVector2 _GridSize{4, 8};

    const std::vector<LevelButton*>& buttons() const { return _Buttons; }
    // The buttons shown for the selected set.
    int ShownCount() const { return _shown; }

    void CreateButtons();
    void OnLevelSelectEnter();
    void OnLevelButtonPressed(int levelID);

    void OnDestroy() override;

private:
    std::vector<LevelButton*> _Buttons;
    int _shown = 0;
};
