// The reward announcement of a tryte threshold crossed by the set just completed.
#pragma once
#include "engine/Localization.h"
#include "ui/RewardMessage.h"

#include <string>

// Announces a tryte threshold this set crosses (the daily sets at 2, the palettes at 5).
class RewardLabel : public RewardMessage {
public:
    int tryte_target = 1;
    std::string term; // localization term of the line
    bool ShouldPlay() override { return Crosses(tryte_target); }

protected:
    std::string Message() const override { return Localization::GetTranslation(term); }
};
