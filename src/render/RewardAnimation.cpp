// The reward steps' registration on the board view's queue.
#include "render/RewardAnimation.h"

#include "board/BoardData.h"
#include "core/ScreenStack.h"
#include "progress/TryteManager.h"
#include "render/GameView.h"
#include "render/RenderHooks.h"

#include <memory>

void RewardAnimation::Awake() {
    ScreenStack::Instance()
        ->GetState(ScreenStack::GameState::Game)
        .SubscribeEnter(this, &RewardAnimation::OnGameEnter);
}

void RewardAnimation::OnDestroy() {
    if (ScreenStack::Exists())
        ScreenStack::Instance()
            ->GetState(ScreenStack::GameState::Game)
            .UnsubscribeEnter(this, &RewardAnimation::OnGameEnter);
}

void RewardAnimation::OnGameEnter() {
    // Level play empties its stage lists when the Game state is left: subscribe again on each entry.
    if (EventState* init = RenderHooks::Get().Stage(PlayPhase::InitRewardTryte))
        init->SubscribeEnter(this, &RewardAnimation::OnInitRewardEnter);
}

void RewardAnimation::OnInitRewardEnter() {
    if (ShouldPlay()) StartRoutine(AddDelay());
}

Routine RewardAnimation::AddDelay() {
    co_await Wait::EndOfFrame();
    for (int i = 0; i < priority; ++i) co_await Wait::EndOfFrame();
    // Not owned by the queue: an empty owner with this step as the pointer.
    GameView::Instance()->AddToRewardAnimStack(
        std::shared_ptr<RewardAnimation>(std::shared_ptr<void>(), this));
}

const Stage* RewardAnimation::CurrentStage() {
    const GameProgression* progression = ScreenStack::Instance()->Progression();
    const int index = selectedStage ? selectedStage() : 0;
    return progression && index >= 0 && index < progression->Length() ? progression->Item(index) : nullptr;
}

int RewardAnimation::CurrentRewardCount() {
    const Stage* stage = CurrentStage();
    return stage ? stage->rewardCount : 0;
}

bool RewardAnimation::Crosses(int threshold) {
    const int count = TryteManager::Instance()->GetTryteCount();
    return count < threshold && count + CurrentRewardCount() >= threshold;
}
