// The tutorial's binding to its level and to the Game state.
#include "ui/Tutorial.h"

#include "core/GSM.h"
#include "render/RenderHooks.h"

void Tutorial::Awake() {
    EventState* game = &GSM::Instance()->GetState(GSM::GameState::Game);
    _Game.Bind(game, StateBinding::On::Enter, [this] { OnGameEnter(); });
    _Game.Bind(game, StateBinding::On::Exit, [this] { OnEnd(); });
}

void Tutorial::OnDestroy() {
    if (GSM::Exists()) _Game.Unbind();
}

void Tutorial::OnGameEnter() {
    // Level play empties its stage lists when the Game state is left: subscribe on every entry.
    _Ending.Forget();
    _Ending.Bind(RenderHooks::Get().Stage(GameStage::EndingLevel), StateBinding::On::Enter,
                 [this] { OnEnd(); });
}

void Tutorial::OnLevelLoaded() {
    if (!isCampaignLevel || !isCampaignLevel(stageID, levelID)) return;
    _TutorialActive = true;
    StartTutorial();
}

void Tutorial::OnEnd() {
    if (!_TutorialActive) return;
    _TutorialActive = false;
    EndTutorial();
}
