// The reward announcement of a tryte threshold crossed by the set just completed.
#pragma once
#include "ui/RewardMessage.h"

#include <functional>
#include <optional>
#include <string>

// Announces a tryte threshold this set crosses (the daily sets at 2, the palette screen at 5). A label
// that names a screen plays only once that screen exists, as the menu shows its button only then.
class RewardLabel : public RewardMessage {
public:
    int tryteTarget = 1;
    std::string term;                 // localization term of the line
    std::optional<std::string> opens; // the screen it announces, by its registered name

    // Whether a screen is there to be opened (the screens' layer installs it; default: every screen).
    static inline std::function<bool(const std::string&)> screenExists;

    bool ShouldPlay() override {
        if (opens && screenExists && !screenExists(*opens)) return false;
        return Crosses(tryteTarget);
    }

protected:
    Line Message() const override { return {term, {}}; }
};
