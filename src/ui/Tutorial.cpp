// The tutorial's binding to its level and to the Game state.
#include "ui/Tutorial.h"

#include "core/GSM.h"
#include "render/RenderHooks.h"

void Tutorial::Awake() {
    EventState& game = GSM::Instance()->GetState(GSM::GameState::Game);
    game.SubscribeEnter(this, &Tutorial::OnGameEnter);
    game.SubscribeExit(this, &Tutorial::OnEnd);
}

void Tutorial::OnDestroy() {
    if (!GSM::Exists()) return;
    EventState& game = GSM::Instance()->GetState(GSM::GameState::Game);
    game.UnsubscribeEnter(this, &Tutorial::OnGameEnter);
    game.UnsubscribeExit(this, &Tutorial::OnEnd);
}

void Tutorial::OnGameEnter() {
    // Level play empties its stage lists when the Game state is left: subscribe on every entry.
    if (EventState* ending = RenderHooks::Get().Stage(GameStage::EndingLevel))
        ending->SubscribeEnter(this, &Tutorial::OnEnd);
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
