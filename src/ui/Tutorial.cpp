// The tutorial's binding to its level and to the Game state.
#include "ui/Tutorial.h"

#include "core/ScreenStack.h"
#include "render/RenderHooks.h"

void Tutorial::Awake() {
    EventState* game = &ScreenStack::Instance()->GetState("Game");
    game_.Bind(game, StateBinding::On::Enter, [this] { OnGameEnter(); });
    game_.Bind(game, StateBinding::On::Exit, [this] { OnEnd(); });
}

void Tutorial::OnDestroy() {
    if (ScreenStack::Exists()) game_.Unbind();
}

void Tutorial::OnGameEnter() {
    // Level play empties its stage lists when the Game state is left: subscribe on every entry.
    ending_.Forget();
    ending_.Bind(RenderHooks::Get().Stage(PlayPhase::EndingLevel), StateBinding::On::Enter,
                 [this] { OnEnd(); });
}

void Tutorial::OnLevelLoaded() {
    if (!isCampaignLevel || !isCampaignLevel(stageID, levelID)) return;
    tutorialActive_ = true;
    StartTutorial();
}

void Tutorial::OnEnd() {
    if (!tutorialActive_) return;
    tutorialActive_ = false;
    EndTutorial();
}
