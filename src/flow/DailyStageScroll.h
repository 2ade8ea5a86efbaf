// The daily screen's set buttons: one stage button in its daily form per daily set of today.
#pragma once
#include "engine/Scene.h"

#include <vector>

class DailyLoadingView;
class StageButtonNEW;

class DailyStageScroll : public Behaviour {
public:
    std::vector<StageButtonNEW*> stage_buttons;
    DailyLoadingView* load_view = nullptr;

    // Makes the buttons (hidden) under parent, one per possible daily set, each opening its levels
    // through the daily screen's slide.
    void Build(GameObject* parent);
    // Hides every button, then shows and fills one per set of today's daily progression.
    void OnLoadingComplete();
    // The buttons shown now, in order.
    std::vector<const StageButtonNEW*> Shown() const;
};
