// The new-sets announcement of the end-of-set reward.
#include "ui/RewardSets.h"

#include "board/BoardData.h"
#include "core/GSM.h"

// Collects the indices of the campaign sets whose thresholds are crossed, which Message later
// turns into ids, so ShouldPlay must run first. The list is emptied on each call so that earlier
// results don't return.
bool RewardSets::ShouldPlay() {
    _stages_unlocked.Clear();
    const GameProgression* campaign = GSM::Instance()->normal_progression.get();
    if (!campaign) return false;
    for (int i = 0; i < campaign->Length(); ++i)
        if (const Stage* stage = campaign->_Stages[size_t(i)].get())
            if (Crosses(stage->to_unlock)) _stages_unlocked.Add(i);
    return _stages_unlocked.size > 0;
}

RewardMessage::Line RewardSets::Message() const {
    const GameProgression* campaign = GSM::Instance()->normal_progression.get();
    std::string ids;
    for (int i = 0; i < _stages_unlocked.size; ++i) {
        const int index = _stages_unlocked[i];
        if (!campaign || index >= campaign->Length() || !campaign->_Stages[size_t(index)]) continue;
        if (!ids.empty()) ids += " ";
        ids += campaign->_Stages[size_t(index)]->stage_id;
    }
    // The wording follows the number of stored indices: one picks the singular term, two or more
    // the plural.
    return {_stages_unlocked.size > 1 ? TERM_MANY : TERM_ONE, {{"SETS_UNLOCKED", ids}}};
}
