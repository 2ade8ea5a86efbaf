// The reward announcement of the campaign sets the set just completed opens.
#pragma once
#include "core/BetterList.h"
#include "ui/RewardMessage.h"

#include <string>

// Announces every campaign set this set's reward opens (whatever kind of set was played), their ids in
// one line, separated by single spaces.
class RewardSets : public RewardMessage {
public:
    static constexpr const char* kTermOne = "_reward_new_set";
    static constexpr const char* kTermMany = "_reward_new_sets";

    bool ShouldPlay() override;
    const BetterList<int>& StagesUnlocked() const { return stagesUnlocked_; }

protected:
    Line Message() const override;

private:
    BetterList<int> stagesUnlocked_;
};
