// The base of the reward announcements: one text line that fades in, stays and fades out.
#pragma once
#include "ui/RewardStep.h"

#include <string>

class TextLabel;

// Shared display of the three announcement steps: the line fades in over 0.45 s, stays 3.6 s plus
// additional_time, and fades out over 0.45 s. The line is a screen-space label below the tryte row.
class RewardMessage : public RewardStep {
public:
    static constexpr float FADE_TIME = 0.45f;
    static constexpr float SHOW_TIME = 3.6f;
    // The line's glyph height and height above the bottom, as fractions of the screen height.
    static constexpr float TEXT_HEIGHT = 0.035f;
    static constexpr float TEXT_Y = 0.3f;

    float additional_time = 0;

    void Play() override;
    bool IsComplete() const override { return _is_complete; }
    TextLabel* label() const { return _label; }

    void Awake() override;

protected:
    // The line to show, decided when Play starts.
    virtual std::string Message() const = 0;

private:
    Routine Display();
    TextLabel* _label = nullptr;
    bool _is_complete = false;
};
