// The new-sets announcement of the end-of-set reward.
#include "ui/RewardSets.h"

#include "board/BoardData.h"

// Collects the indices of the campaign sets whose threshold this set crosses, then joins their ids
// into one line. ShouldPlay fills the list that Message reads, so it must run first.
bool RewardSets::ShouldPlay() {
    stagesUnlocked_.Clear();
    const GameProgression* levels = campaign ? campaign() : nullptr;
    if (!levels) return false;
    for (int i = 0; i < levels->Length(); ++i)
        if (const Stage* stage = levels->stages[size_t(i)].get())
            if (Crosses(stage->toUnlock)) stagesUnlocked_.Add(i);
    return stagesUnlocked_.size > 0;
}

RewardMessage::Line RewardSets::Message() const {
    const GameProgression* levels = campaign ? campaign() : nullptr;
    std::string ids;
    for (int i = 0; i < stagesUnlocked_.size; ++i) {
        const int index = stagesUnlocked_[i];
        // The campaign is fetched anew for the message, so each index kept by ShouldPlay is
        // checked again before use.
        if (!levels || index >= levels->Length() || !levels->stages[size_t(index)]) continue;
        if (!ids.empty()) ids += " ";
        ids += levels->stages[size_t(index)]->stageId;
    }
    return {stagesUnlocked_.size > 1 ? kTermMany : kTermOne, {{"SETS_UNLOCKED", ids}}};
}
