// The daily screen's set buttons: one stage button in its daily form per daily set of today.
#pragma once
#include "engine/Scene.h"

#include <functional>
#include <vector>

class SetButton;

class DailySetList : public Behaviour {
public:
    std::vector<SetButton*> stageButtons;

    // Makes the buttons (hidden) under parent, one per possible daily set. A press opens the set's levels
    // through toLevelSelect (the daily screen's slide), once ready says the screen may be left.
    void Build(GameObject* parent, const std::function<void()>& toLevelSelect,
               const std::function<bool()>& ready);
    // Hides every button, then shows and fills one per set of today's daily progression.
    void OnLoadingComplete();
    // The buttons shown now, in order.
    std::vector<const SetButton*> Shown() const;
};
