// The base of the reward announcements: one localized line on a banner that fades in, stays and fades out.
#pragma once
#include "engine/Localization.h"
#include "render/RewardAnimation.h"
#include "ui/UIBuild.h"

#include <string>

class UIGroupAlpha;
class UIText;

// Shared display of the three announcement steps: the banner fades in over 0.45 s, stays 3.6 s plus
// additional_time, and fades out over 0.45 s. Put it on an object under a screen canvas; it builds a
// hexagon banner below the tryte row, as wide as the screen leaves it, with the line's term inside.
class RewardMessage : public RewardAnimation {
public:
    static constexpr float kFadeTime = 0.45f;
    static constexpr float kShowTime = 3.6f;

    float additionalTime = 0;

    void Play() override;
    bool IsComplete() const override { return isComplete_; }
    UIText* Label() const { return label_; }
    // The group alpha the step fades: the banner and its line together.
    UIGroupAlpha* Group() const { return group_; }

    // Fits the banner's width to the canvas now (Play does it too).
    void FitBanner();

    void Awake() override;

protected:
    // The line's term and parameters, decided when Play starts.
    struct Line {
        std::string term;
        Localization::Params params;
    };
    virtual Line Message() const = 0;

private:
    Routine Display();

    UIGroupAlpha* group_ = nullptr;
    UIBuild::HexPanel banner_;
    UIText* label_ = nullptr;
    bool isComplete_ = false;
};
