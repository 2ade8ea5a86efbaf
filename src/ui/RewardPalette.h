// The reward announcement of the first palette the set just completed opens.
#pragma once
#include "engine/Localization.h"
#include "ui/RewardMessage.h"

#include <string>

// Announces the first palette, in the board view's list order, whose threshold this set crosses.
class RewardPalette : public RewardMessage {
public:
    bool ShouldPlay() override;

protected:
    std::string Message() const override {
        return Localization::GetTranslation("_reward_palette",
                                            {{"PALETTE_NAME", Localization::GetTranslation(_palette_name)}});
    }

private:
    std::string _palette_name; // the palette's name term
};
