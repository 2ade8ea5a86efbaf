// The reward announcement of the first palette the set just completed opens.
#pragma once
#include "ui/RewardMessage.h"

#include <string>

// Announces the first palette, in the board view's list order, whose threshold this set crosses.
class RewardPalette : public RewardMessage {
public:
    bool ShouldPlay() override;

protected:
    std::string Message() const override { return "New palette: " + _palette_name; }

private:
    std::string _palette_name;
};
