// The reward announcement of the first palette the set just completed opens.
#pragma once
#include "ui/RewardMessage.h"

#include <string>

// Announces the first palette, in the board view's list order, whose threshold this set crosses, by its
// name in the current language.
class RewardPalette : public RewardMessage {
public:
    static constexpr const char* kTerm = "_reward_palette";

    bool ShouldPlay() override;

protected:
    Line Message() const override { return {kTerm, params_}; }

private:
    Localization::Params params_;
};
