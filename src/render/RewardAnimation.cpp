// The reward steps' registration on the board view's queue.
#include "render/RewardAnimation.h"

#include "board/BoardData.h"
#include "core/EventState.h"
#include "render/GameView.h"
#include "render/RenderHooks.h"

#include <memory>

void RewardAnimation::Awake() {
    gameState_ = RenderHooks::Get().GameState();
    if (gameState_) gameState_->SubscribeEnter(this, &RewardAnimation::OnGameEnter);
}

void RewardAnimation::OnDestroy() {
    if (gameState_) gameState_->UnsubscribeEnter(this, &RewardAnimation::OnGameEnter);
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
    if (GameView* view = RenderHooks::Get().boardView)
        view->AddToRewardAnimStack(std::shared_ptr<RewardAnimation>(std::shared_ptr<void>(), this));
}

const Stage* RewardAnimation::CurrentStage() {
    const GameProgression* levels = progression ? progression() : nullptr;
    const int index = selectedStage ? selectedStage() : 0;
    return levels && index >= 0 && index < levels->Length() ? levels->Item(index) : nullptr;
}

int RewardAnimation::CurrentRewardCount() {
    const Stage* stage = CurrentStage();
    return stage ? stage->rewardCount : 0;
}

bool RewardAnimation::Crosses(int threshold) {
    const int count = RenderHooks::Get().TryteCount();
    return count < threshold && count + CurrentRewardCount() >= threshold;
}
