// A tutorial bound to one campaign level: it starts when that level is loaded and ends when the level is
// solved or the Game state is left.
#pragma once
#include "core/StateBinding.h"
#include "engine/Scene.h"

#include <functional>

// The binding only; what a tutorial shows is its derived class's (StartTutorial, EndTutorial). Level play
// sits above this layer: the game subscribes OnLevelLoaded to its level-loaded event and answers
// isCampaignLevel (default: no level is loaded).
class Tutorial : public Behaviour {
public:
    // The campaign set and level index the tutorial belongs to.
    int stageID = 0;
    int levelID = 0;

    // Whether level play has loaded that level of that campaign set (not of a daily or generated set).
    static inline std::function<bool(int stage, int level)> isCampaignLevel;

    bool TutorialActive() const { return tutorialActive_; }
    void OnLevelLoaded();

    virtual void StartTutorial() {}
    virtual void EndTutorial() {}

    void Awake() override;
    void OnDestroy() override;

protected:
    bool tutorialActive_ = false;

private:
    void OnGameEnter();
    void OnEnd();
    StateBinding game_;
    StateBinding ending_;
};
