// The reward announcement of the campaign sets the set just completed opens.
#pragma once
#include "core/BetterList.h"
#include "ui/RewardMessage.h"

#include <string>

// Announces every campaign set this set's reward opens, their ids in one line.
class RewardSets : public RewardMessage {
public:
    bool ShouldPlay() override;
    const BetterList<int>& StagesUnlocked() const { return _stages_unlocked; }

protected:
    std::string Message() const override;

private:
    BetterList<int> _stages_unlocked;
};
