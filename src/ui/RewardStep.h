// The base of the end-of-set reward steps: decides when the reward opens, then lists itself on the board
// view.
#pragma once
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "render/RewardAnimation.h"

#include <functional>

struct Stage;

// A scene object that is also a RewardAnimation. On each Game entry it subscribes to the opening of
// the reward (the InitRewardTryte stage of level play); when that opens and ShouldPlay() holds, it
// waits 1 + priority frame ends and then adds itself to GameView's reward queue, so lower priorities
// play first. The queue holds it without owning it: the step lives as long as its scene object.
class RewardStep : public Behaviour, public RewardAnimation {
public:
    int priority = 0;

    // Level play's selected set (level play sits above this layer and installs it; default 0).
    static inline std::function<int()> selectedStage;

    virtual bool ShouldPlay() { return true; }

    void Awake() override;
    void OnDestroy() override;

    // The set just completed in the progression being played, or nullptr.
    static const Stage* CurrentStage();
    static int CurrentRewardCount();
    // This set crosses the threshold: the count before its reward is below it, the count after not.
    static bool Crosses(int threshold);

private:
    void OnGameEnter();
    void OnInitRewardEnter();
    Routine AddDelay();
};
