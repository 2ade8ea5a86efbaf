// The new-sets announcement of the end-of-set reward.
#include "ui/RewardSets.h"

#include "board/BoardData.h"
#include "core/ScreenStack.h"

bool RewardSets::ShouldPlay() {
    stagesUnlocked_.Clear();
    const GameProgression* campaign = ScreenStack::Instance()->normalProgression.get();
    if (!campaign) return false;
    for (int i = 0; i < campaign->Length(); ++i)
        if (const Stage* stage = campaign->stages[size_t(i)].get())
            if (Crosses(stage->toUnlock)) stagesUnlocked_.Add(i);
    return stagesUnlocked_.size > 0;
}

RewardMessage::Line RewardSets::Message() const {
    const GameProgression* campaign = ScreenStack::Instance()->normalProgression.get();
    std::string ids;
    for (int i = 0; i < stagesUnlocked_.size; ++i) {
        const int index = stagesUnlocked_[i];
        if (!campaign || index >= campaign->Length() || !campaign->stages[size_t(index)]) continue;
        if (!ids.empty()) ids += " ";
        ids += campaign->stages[size_t(index)]->stageId;
    }
    return {stagesUnlocked_.size > 1 ? kTermMany : kTermOne, {{"SETS_UNLOCKED", ids}}};
}
